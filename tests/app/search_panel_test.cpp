#include <gtest/gtest.h>

#include <QFontInfo>
#include <QInputMethodEvent>
#include <algorithm>
#include <QTest>

#include "app/appearance.h"
#include "tests/app/app_harness.h"
#include "tests/app/text_contrast.h"

namespace serifane::testing {
namespace {

using testing::PrintTo;

const std::vector<std::string> kFamilies{"思源宋体", "宋体", "华文宋体", "PingFang SC", "Helvetica"};

struct SearchPanelTest : ::testing::Test {
  SearchPanelTest() {
    app.startFinalCut();
    app.launch();
  }

  AppDelegate& delegate() { return *app.delegate; }

  // A search as opening one leaves it: the list, an empty query, the panel in front.
  void openWith(const std::vector<std::string>& families) {
    delegate().items = buildFontItems(families, delegate().itemCache);
    delegate().search->clear();
    delegate().filter();
    delegate().panel->show();
    delegate().search->setFocus();
  }

  void type(const QString& text) { typeInto(*delegate().search, text); }

  FontCellView& cellNamed(const std::string& name) {
    const auto names = namesOf(delegate().filtered);
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) throw std::runtime_error("no row for " + name);
    return cellAt(static_cast<int>(found - names.begin()));
  }

  FontCellView& cellAt(int row) {
    auto* cell = dynamic_cast<FontCellView*>(delegate().table->viewAtRow(row));
    if (cell == nullptr) throw std::runtime_error("no cell on screen for row " + std::to_string(row));
    return *cell;
  }

  AppHarness app;
};

TEST_F(SearchPanelTest, ShowsItsTextsAndViewsAtTheirPlaces) {
  KeyPanel& panel = *delegate().panel;
  EXPECT_EQ(panel.size(), QSize(430, 470));
  std::map<QString, QRect> labels;
  for (const QLabel* label : panel.findChildren<QLabel*>()) labels[label->text()] = label->geometry();
  EXPECT_EQ(labels["找到字体，直接应用到当前字幕"], QRect(18, 17, 390, 24));
  EXPECT_EQ(labels["单击字体即应用    ↑ ↓ 浏览 / 回车应用    Esc 关闭"], QRect(18, 440, 390, 18));
  EXPECT_EQ(delegate().search->geometry(), QRect(16, 51, 398, 30));
  EXPECT_EQ(delegate().search->placeholderText(), "输入字体名、拼音、首字母或空格分词");
  EXPECT_EQ(delegate().count->geometry(), QRect(20, 87, 390, 18));
  EXPECT_EQ(delegate().table->geometry(), QRect(12, 110, 406, 291));
  EXPECT_EQ(delegate().emptyLabel->geometry(), QRect(40, 237, 350, 48));
  EXPECT_EQ(delegate().emptyLabel->text(), "没有匹配的字体\n试试输入更短的关键词、拼音或首字母");
  EXPECT_EQ(delegate().hint->geometry(), QRect(18, 409, 390, 23));
  EXPECT_EQ(panel.palette().color(QPalette::Window).lightness() < 80, true) << "the panel is dark";
}

struct CountCase {
  const char* name;
  const char* typed;
  std::vector<std::string> recent;
  const char* countLine;
};

class CountLine : public SearchPanelTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountLine, ReadsAsTheQueryAndRecentsSay) {
  const CountCase& row = GetParam();
  delegate().setRecent(row.recent);
  openWith(kFamilies);
  type(QString::fromUtf8(row.typed));

  EXPECT_EQ(delegate().count->text().toStdString(), row.countLine);
  const bool none = delegate().filtered.empty();
  EXPECT_EQ(delegate().emptyLabel->isVisibleTo(delegate().panel.get()), none);
  EXPECT_EQ(delegate().table->numberOfRows(), static_cast<int>(delegate().filtered.size()));
  EXPECT_EQ(delegate().table->selectedRow(), none ? -1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CountLine,
    ::testing::Values(CountCase{"EmptyQueryWithoutRecents", "", {}, "5 款字体"},
                      CountCase{"EmptyQueryWithRecents", "", {"华文宋体"}, "5 款字体 · 最近使用优先"},
                      CountCase{"SpacesOnlyCountAsEmpty", "   ", {"华文宋体"}, "5 款字体 · 最近使用优先"},
                      CountCase{"MatchingQueryWithoutRecents", "宋体", {}, "3 款字体"},
                      CountCase{"MatchingQueryNeverShowsTheRecentSuffix", "宋体", {"华文宋体"}, "3 款字体"},
                      CountCase{"NonMatchingQuery", "zzzq", {}, "没有匹配字体，试试较短的关键词"},
                      CountCase{"NonMatchingQueryWithRecents", "zzzq", {"宋体"}, "没有匹配字体，试试较短的关键词"}),
    RowName());

TEST_F(SearchPanelTest, RecentFamiliesLeadAnEmptyQueryAndEveryChangeSelectsTheFirstRow) {
  delegate().setRecent({"华文宋体"});
  openWith(kFamilies);
  EXPECT_EQ(namesOf(delegate().filtered).front(), "华文宋体");
  QTest::keyClick(delegate().search.get(), Qt::Key_Down);
  QTest::keyClick(delegate().search.get(), Qt::Key_Down);
  EXPECT_EQ(delegate().table->selectedRow(), 2);
  type("s");
  EXPECT_EQ(delegate().table->selectedRow(), 0);
}

struct MoveCase {
  const char* name;
  int selected;
  int delta;
  int expected;
};

class SelectionMoves : public SearchPanelTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SelectionMoves, StayWithinTheRows) {
  const MoveCase& row = GetParam();
  openWith(kFamilies);
  delegate().table->selectRow(row.selected);
  delegate().move(row.delta);
  EXPECT_EQ(delegate().table->selectedRow(), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, SelectionMoves,
                         ::testing::Values(MoveCase{"DownOnTheLastRowStays", 4, 1, 4},
                                           MoveCase{"PageDownNearTheEndStopsAtTheLastRow", 2, 5, 4},
                                           MoveCase{"UpOnTheFirstRowStays", 0, -1, 0},
                                           MoveCase{"PageUpNearTheTopStopsAtTheFirstRow", 3, -5, 0},
                                           MoveCase{"DownWithNothingSelectedSelectsRowOne", -1, 1, 1},
                                           MoveCase{"UpWithNothingSelectedSelectsRowZero", -1, -1, 0}),
                         RowName());

TEST_F(SearchPanelTest, SelectionKeysDoNothingWithoutMatches) {
  openWith(kFamilies);
  type("zzzq");
  QTest::keyClick(delegate().search.get(), Qt::Key_Down);
  EXPECT_EQ(delegate().table->selectedRow(), -1);
}

TEST_F(SearchPanelTest, KeepsTheSelectedRowInView) {
  std::vector<std::string> many;
  for (int i = 0; i < 40; ++i) many.push_back("Family " + std::to_string(i));
  openWith(many);
  QTest::keyClick(delegate().search.get(), Qt::Key_PageDown);
  QTest::keyClick(delegate().search.get(), Qt::Key_PageDown);
  const int selected = delegate().table->selectedRow();
  EXPECT_EQ(selected, 10);
  ASSERT_NE(delegate().table->viewAtRow(selected), nullptr);
  EXPECT_EQ(dynamic_cast<FontCellView&>(*delegate().table->viewAtRow(selected)).nameLabel->text().toStdString(),
            delegate().filtered[10].name());
}

TEST_F(SearchPanelTest, RowsShowTheRecentBadgeUntilTheFamilyLeavesTheRecentList) {
  delegate().setRecent({"宋体"});
  openWith(kFamilies);
  EXPECT_EQ(cellAt(0).nameLabel->text(), "宋体");
  EXPECT_TRUE(cellAt(0).badgeLabel->isVisibleTo(&cellAt(0)));
  EXPECT_EQ(cellAt(0).badgeLabel->text(), "最近");
  EXPECT_FALSE(cellAt(1).badgeLabel->isVisibleTo(&cellAt(1)));

  delegate().setRecent({});
  delegate().filter();
  for (int row = 0; row < 5; ++row) EXPECT_FALSE(cellAt(row).badgeLabel->isVisibleTo(&cellAt(row))) << row;
}

struct NormalFormCase {
  const char* name;
  const char* stored;
  const char* listed;
};

class RecentBadge : public SearchPanelTest, public ::testing::WithParamInterface<NormalFormCase> {};

TEST_P(RecentBadge, MarksAFamilyStoredInTheOtherNormalForm) {
  const NormalFormCase& row = GetParam();
  delegate().setRecent({row.stored});
  openWith({row.listed, "Helvetica"});
  EXPECT_EQ(cellAt(0).nameLabel->text(), QString::fromUtf8(row.listed));
  EXPECT_TRUE(cellAt(0).badgeLabel->isVisibleTo(&cellAt(0)));
  EXPECT_FALSE(cellAt(1).badgeLabel->isVisibleTo(&cellAt(1)));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RecentBadge,
    ::testing::Values(NormalFormCase{"StoredDecomposedListedComposed", "Garamond Pre\u0301mier", "Garamond Pr\u00e9mier"},
                      NormalFormCase{"StoredComposedListedDecomposed", "Garamond Pr\u00e9mier", "Garamond Pre\u0301mier"}),
    RowName());

TEST_F(SearchPanelTest, TheRecentBadgeIsDrawnInItsLightBlue) {
  delegate().setRecent({"宋体"});
  openWith(kFamilies);
  delegate().table->selectRow(-1);
  QApplication::processEvents();
  const QImage picture = delegate().panel->grab().toImage();
  const QColor drawn = textContrast(picture, areaIn(*cellAt(0).badgeLabel, *delegate().panel)).text;
  const QColor badge = Appearance::calibratedColor(0.62, 0.72, 1.0, 0.95);
  // Anti-aliased strokes mix it with the grey row, which keeps its hue.
  EXPECT_NEAR(drawn.hslHue(), badge.hslHue(), 8) << drawn.name().toStdString();
  EXPECT_GT(drawn.hslSaturation(), 64) << drawn.name().toStdString();
}

TEST_F(SearchPanelTest, RowsAreDrawnInTheirOwnTypefaceOrTheSystemFontAt17) {
  openWith({"Noto Sans CJK SC", "No Such Family Qz"});
  const QFont own = cellNamed("Noto Sans CJK SC").nameLabel->font();
  EXPECT_EQ(QFontInfo(own).family(), "Noto Sans CJK SC");
  EXPECT_EQ(own.pixelSize(), 19);
  const QFont fallback = cellNamed("No Such Family Qz").nameLabel->font();
  EXPECT_EQ(fallback.pixelSize(), 17);
  EXPECT_EQ(QFontInfo(fallback).family(), QFontInfo(Appearance::systemFont(17)).family());
  EXPECT_EQ(delegate().previewFontCache.size(), 2u);
  EXPECT_EQ(delegate().previewFontCache.at("No Such Family Qz").pixelSize(), 17);
}

struct FaceCase {
  const char* name;
  const char* family;
  bool ownFace;
};

class RowFont : public SearchPanelTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(RowFont, IsTheFamilysFaceWhereItCanDrawItsName) {
  const FaceCase& row = GetParam();
  openWith({row.family});
  const QFont drawn = cellNamed(row.family).nameLabel->font();
  if (row.ownFace) {
    EXPECT_EQ(drawn.pixelSize(), 19);
    EXPECT_NE(QFontInfo(drawn).family(), QFontInfo(Appearance::systemFont(17)).family());
  } else {
    EXPECT_EQ(drawn.pixelSize(), 17);
    EXPECT_EQ(QFontInfo(drawn).family(), QFontInfo(Appearance::systemFont(17)).family());
  }
  // The choice is kept for the next time the row is drawn.
  ASSERT_TRUE(delegate().previewFontCache.contains(row.family));
  EXPECT_EQ(delegate().previewFontCache.at(row.family).pixelSize(), drawn.pixelSize());
}

// The fonts come with the project's setup (fonts-noto-cjk, fonts-wqy-zenhei, fonts-urw-base35).
INSTANTIATE_TEST_SUITE_P(
    Rows, RowFont,
    ::testing::Values(FaceCase{"AnInstalledFamily", "Noto Serif CJK SC", true},
                      FaceCase{"AFamilyUnderItsChineseName", "文泉驿正黑", true},
                      FaceCase{"ASymbolFontWhoseLettersAreGreek", "Standard Symbols PS", false},
                      FaceCase{"ADingbatFont", "D050000L", false},
                      FaceCase{"AFamilyNotInstalled", "No Such Family Qz", false}),
    RowName());

TEST_F(SearchPanelTest, EscapeHidesThePanelAndReturnsToFinalCut) {
  openWith(kFamilies);
  app.application.activateIgnoringOtherApps();
  app.scheduler.runUntilIdle();
  QTest::keyClick(delegate().search.get(), Qt::Key_Escape);
  app.scheduler.runUntilIdle();
  EXPECT_FALSE(delegate().panel->isVisible());
  EXPECT_EQ(app.workspace.frontmostApplication(), app.host.application());
}

TEST_F(SearchPanelTest, TheCloseButtonOnlyHidesThePanelForTheNextSearch) {
  openWith(kFamilies);
  EXPECT_FALSE(delegate().panel->close());
  EXPECT_FALSE(delegate().panel->isVisible());
  EXPECT_EQ(app.workspace.frontmostApplication(), app.host.application());
  delegate().panel->show();
  EXPECT_EQ(delegate().table->numberOfRows(), 5);
}

TEST_F(SearchPanelTest, AClickSelectsTheRowUnderItAndAClickBelowTheRowsDoesNothing) {
  openWith(kFamilies);
  TableView& table = *delegate().table;
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.rectOfRow(2).center());
  EXPECT_EQ(table.selectedRow(), 2);
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(20, table.rectOfRow(4).bottom() + 30));
  EXPECT_EQ(table.selectedRow(), 2);
}

struct PlacementCase {
  const char* name;
  std::vector<platform::Screen> screens;
  std::optional<geometry::Rect> popup;
  QPoint topLeft;
};

class PanelPlacement : public SearchPanelTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PanelPlacement, PutsThePanelUnderThePopupOrInTheMiddle) {
  const PlacementCase& row = GetParam();
  app.screens.setScreens(row.screens);
  delegate().positionPanel(row.popup);
  EXPECT_EQ(delegate().panel->pos(), row.topLeft);
}

const platform::Screen kLaptop = sim::SimScreens::laptopScreen();
const platform::Screen kLeftMonitor{{-1920, 0, 1920, 1080}, {-1920, 0, 1920, 1080}};

INSTANTIATE_TEST_SUITE_P(
    Rows, PanelPlacement,
    ::testing::Values(
        // The panel's whole frame is placed: 434 x 474 with the 2-point border of the offscreen
        // platform. Right edges aligned, the top 8 points below the popup's bottom at 172.
        PlacementCase{"UnderThePopup", {kLaptop}, geometry::Rect{1100, 150, 200, 22}, QPoint(866, 180)},
        PlacementCase{"UnderAPopupOnASecondScreenLeftOfThePrimary", {kLaptop, kLeftMonitor},
                      geometry::Rect{-1500, 300, 200, 22}, QPoint(-1734, 330)},
        // Centred in the visible frame, which starts 25 points below the top.
        PlacementCase{"CentredWithoutAPopup", {kLaptop}, std::nullopt, QPoint(503, 226)}),
    RowName());

}  // namespace
}  // namespace serifane::testing
