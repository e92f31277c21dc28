#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sim/sim_font_names.h"
#include "simhost/host_builder.h"
#include "simhost/view/host_families.h"
#include "tests/app/app_harness.h"

namespace serifane::testing {
namespace {

using testing::PrintTo;

// A row as the user sees it: the family, and the name beside it when it was found by another.
struct Row {
  std::string family;
  std::string foundBy;
  friend bool operator==(const Row&, const Row&) = default;
  friend void PrintTo(const Row& row, std::ostream* out) { *out << row.family << " [" << row.foundBy << "]"; }
};

// Final Cut Pro in front with a title selected, its font menu listing `menu`, and the application
// launched beside it reading the fonts' names from `fontNames`.
struct OtherNamesFlow {
  OtherNamesFlow(const std::vector<std::string>& menu, platform::FontNames& fontNames) {
    app.host.setMenu({sim::build::menuOf(menu)});
    app.readFontNamesFrom(fontNames);
    app.startFinalCut();
    app.launch();
  }

  AppDelegate& delegate() { return *app.delegate; }

  void open() {
    delegate().overlay->findChild<QPushButton*>()->click();
    app.scheduler.advance(1.5);
  }

  void type(const QString& text) {
    delegate().search->clear();
    typeInto(*delegate().search, text);
  }

  // Every row of the table, read from its cell.
  std::vector<Row> rows() {
    std::vector<Row> shown;
    TableView& table = *delegate().table;
    for (int row = 0; row < delegate().numberOfRows(table); ++row) {
      table.scrollRowToVisible(row);
      auto& cell = dynamic_cast<FontCellView&>(*table.viewAtRow(row));
      const bool besideShown = cell.foundByLabel->isVisibleTo(&cell);
      shown.push_back({cell.nameLabel->text().toStdString(),
                       besideShown ? cell.foundByLabel->text().toStdString() : std::string()});
    }
    return shown;
  }

  AppHarness app;
};

// A Mac whose menu is in English: 华文宋体 is listed as "STSong".
const std::vector<std::string> kEnglishMenu{"宋体", "思源宋体", "STSong", "Helvetica"};
const std::vector<platform::FontFamilyNames> kEnglishMenuFonts{
    {{"STSong", "en"}, {"华文宋体", "zh-cn"}, {"華文宋體", "zh-tw"}},
    {{"Helvetica", "en"}},
};

TEST(FoundByOtherName, ARowFoundThroughAnotherNameComesLastAndShowsThatName) {
  sim::SimFontNames fonts(kEnglishMenuFonts);
  OtherNamesFlow flow(kEnglishMenu, fonts);
  flow.open();
  flow.type(QStringLiteral("宋体"));
  EXPECT_EQ(flow.rows(), (std::vector<Row>{{"宋体", ""}, {"思源宋体", ""}, {"STSong", "华文宋体"}}));
  flow.type(QStringLiteral("華文"));
  EXPECT_EQ(flow.rows(), (std::vector<Row>{{"STSong", "華文宋體"}}));
  // Found by its own title, a row says nothing more.
  flow.type(QStringLiteral("stsong"));
  EXPECT_EQ(flow.rows(), (std::vector<Row>{{"STSong", ""}}));
}

TEST(FoundByOtherName, FontsInstalledDuringASearchAddTheirRowsAtTheEndAndKeepTheSelection) {
  sim::SimFontNames fonts;
  OtherNamesFlow flow(kEnglishMenu, fonts);
  flow.open();
  flow.type(QStringLiteral("宋体"));
  QTest::keyClick(flow.delegate().search.get(), Qt::Key_Down);
  ASSERT_EQ(flow.rows(), (std::vector<Row>{{"宋体", ""}, {"思源宋体", ""}}));

  // Installed one after another, as a font manager does; only the last state counts.
  fonts.changeFonts({kEnglishMenuFonts[1]});
  fonts.changeFonts(kEnglishMenuFonts);
  flow.app.scheduler.runUntilIdle();
  EXPECT_EQ(flow.rows(), (std::vector<Row>{{"宋体", ""}, {"思源宋体", ""}, {"STSong", "华文宋体"}}));
  EXPECT_EQ(flow.delegate().table->selectedRow(), 1);
  EXPECT_EQ(flow.delegate().search->text(), QStringLiteral("宋体"));

  // Removed again: the row goes, the others stay.
  fonts.changeFonts({});
  flow.app.scheduler.runUntilIdle();
  EXPECT_EQ(flow.rows(), (std::vector<Row>{{"宋体", ""}, {"思源宋体", ""}}));
}

// The system's fonts, with fonts installed while the names are being read: that read gives what
// was there before, and the installation is announced before the read has ended.
class FontsInstalledDuringARead final : public platform::FontNames {
 public:
  FontsInstalledDuringARead(sim::SimFontNames& fonts, std::vector<platform::FontFamilyNames> installed)
      : fonts_(fonts), installed_(std::move(installed)) {}

  std::vector<platform::FontFamilyNames> fontFamilyNames() override {
    auto names = fonts_.fontFamilyNames();
    if (auto installing = std::exchange(installed_, std::nullopt)) fonts_.changeFonts(std::move(*installing));
    return names;
  }
  void setChangeObserver(std::function<void()> changed) override { fonts_.setChangeObserver(std::move(changed)); }

 private:
  sim::SimFontNames& fonts_;
  std::optional<std::vector<platform::FontFamilyNames>> installed_;
};

TEST(FoundByOtherName, FontsInstalledWhileTheNamesAreReadGetTheirNamesOnceThatReadEnds) {
  sim::SimFontNames fonts;
  FontsInstalledDuringARead installing(fonts, kEnglishMenuFonts);
  OtherNamesFlow flow(kEnglishMenu, installing);
  flow.open();
  flow.type(QStringLiteral("華文"));
  EXPECT_EQ(flow.rows(), (std::vector<Row>{{"STSong", "華文宋體"}}));
  EXPECT_EQ(fonts.reads(), 2);
}

TEST(FoundByOtherName, AReReadThatFindsTheSameNamesLeavesTheOpenSearchAlone) {
  std::vector<std::string> menu = kEnglishMenu;
  for (int i = 0; i < 40; ++i) menu.push_back("Family " + std::to_string(i));
  sim::SimFontNames fonts(kEnglishMenuFonts);
  OtherNamesFlow flow(menu, fonts);
  flow.open();
  TableView& table = *flow.delegate().table;
  const auto rows = flow.rows();
  for (int i = 0; i < 3; ++i) QTest::keyClick(flow.delegate().search.get(), Qt::Key_Down);
  // Scrolled away from the selected row, as a user does with the wheel.
  table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
  const int scrolled = table.verticalScrollBar()->value();
  ASSERT_EQ(table.viewAtRow(3), nullptr);
  const int reads = fonts.reads();

  fonts.changeFonts(kEnglishMenuFonts);
  flow.app.scheduler.runUntilIdle();
  ASSERT_EQ(fonts.reads(), reads + 1);
  EXPECT_EQ(table.selectedRow(), 3);
  EXPECT_EQ(table.verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(flow.rows(), rows);
}

TEST(FoundByOtherName, ALongFamilyNameGivesWayToTheNameThatFoundItAndBothStayLeftOfTheBadge) {
  const std::string longTitle = "Hiragino Kaku Gothic StdN W8 Extra Long Family Name For Titles";
  sim::SimFontNames fonts({{{longTitle, "en"}, {"ヒラギノ角ゴ StdN W8", "ja"}}});
  OtherNamesFlow flow({longTitle, "Helvetica"}, fonts);
  flow.delegate().setRecent({longTitle});
  flow.open();
  flow.type(QStringLiteral("ヒラギノ"));
  ASSERT_EQ(flow.rows(), (std::vector<Row>{{longTitle, "ヒラギノ角ゴ StdN W8"}}));
  auto& cell = dynamic_cast<FontCellView&>(*flow.delegate().table->viewAtRow(0));
  const QRect name = cell.nameLabel->geometry();
  const QRect foundBy = cell.foundByLabel->geometry();
  const QRect badge = cell.badgeLabel->geometry();
  ASSERT_TRUE(cell.badgeLabel->isVisibleTo(&cell));
  EXPECT_LT(name.right(), foundBy.left());
  EXPECT_LT(foundBy.right(), badge.left());
  EXPECT_GE(foundBy.width(), std::min(cell.foundByLabel->fontMetrics().horizontalAdvance(cell.foundByLabel->text()), 100));
}

struct InstalledCase {
  const char* name;
  QString query;
  std::vector<Row> rows;
};

class FoundByOtherNameAmongInstalledFonts : public ::testing::TestWithParam<InstalledCase> {};

// The fonts come with the project's setup: fonts-wqy-zenhei and fonts-wqy-microhei name their
// families in English and in both Chinese scripts, and the menu lists them in simplified Chinese.
TEST_P(FoundByOtherNameAmongInstalledFonts, AreTheLastRowsEachShowingTheNameThatFoundIt) {
  sim::SimFontNames fonts(sim::installedFonts());
  OtherNamesFlow flow(sim::installedFamilies(), fonts);
  flow.open();
  flow.type(GetParam().query);
  EXPECT_EQ(flow.rows(), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FoundByOtherNameAmongInstalledFonts,
    ::testing::Values(InstalledCase{"ZenHei",
                                    QStringLiteral("zen hei"),
                                    {{"文泉驿正黑", "WenQuanYi Zen Hei"},
                                     {"文泉驿点阵正黑", "WenQuanYi Zen Hei Sharp"},
                                     {"文泉驿等宽正黑", "WenQuanYi Zen Hei Mono"}}},
                      InstalledCase{"MicroHei",
                                    QStringLiteral("micro hei"),
                                    {{"文泉驿微米黑", "WenQuanYi Micro Hei"},
                                     {"文泉驿等宽微米黑", "WenQuanYi Micro Hei Mono"}}},
                      InstalledCase{"TraditionalChinese",
                                    QStringLiteral("文泉驛"),
                                    {{"文泉驿微米黑", "文泉驛微米黑"},
                                     {"文泉驿正黑", "文泉驛正黑"},
                                     {"文泉驿点阵正黑", "文泉驛點陣正黑"},
                                     {"文泉驿等宽微米黑", "文泉驛等寬微米黑"},
                                     {"文泉驿等宽正黑", "文泉驛等寬正黑"}}}),
    RowName());

}  // namespace
}  // namespace serifane::testing
