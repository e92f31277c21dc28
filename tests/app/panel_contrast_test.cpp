#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <functional>
#include <memory>

#include "tests/app/app_harness.h"
#include "tests/app/text_contrast.h"

namespace serifane::testing {
namespace {

using testing::PrintTo;

// The panel is dark whatever the system's palette; these are the two a user may have chosen.
QPalette lightSystemPalette() {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  return fusion->standardPalette();
}

QPalette darkSystemPalette() {
  QPalette palette = lightSystemPalette();
  const QColor window(49, 54, 59);
  const QColor text(239, 240, 241);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, QColor(35, 38, 41));
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::PlaceholderText, QColor(161, 169, 177));
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
  palette.setColor(QPalette::HighlightedText, text);
  return palette;
}

// What the panel shows when a text is measured.
enum class Showing {
  emptyQuery,  // a search just opened: the placeholder, the rows with their badges
  typedQuery,  // "song" typed
  noMatch,     // a query nothing matches
  otherNames,  // "source han" typed: rows found by their other names
};

// Where a text of the panel is drawn, in the panel's coordinates.
using Area = std::function<QRect(AppDelegate&)>;

QRect areaOf(const QWidget& view, const QWidget& panel) { return areaIn(view, panel); }

QRect fieldTextArea(AppDelegate& app, const QString& text) {
  return textAreaOf(*app.search, text).translated(app.search->mapTo(app.panel.get(), QPoint(0, 0)));
}

QLabel& labelReading(AppDelegate& app, const QString& text) {
  for (QLabel* label : app.panel->findChildren<QLabel*>()) {
    if (label->text() == text) return *label;
  }
  throw std::runtime_error("no label reads " + text.toStdString());
}

FontCellView& cellAt(AppDelegate& app, int row) { return dynamic_cast<FontCellView&>(*app.table->viewAtRow(row)); }

struct PanelText {
  const char* name;
  Showing showing;
  Area area;
  double minimum;
};

const PanelText kTexts[] = {
    {"the typed query", Showing::typedQuery,
     [](AppDelegate& app) { return fieldTextArea(app, app.search->text()); }, 4.5},
    {"the placeholder", Showing::emptyQuery,
     [](AppDelegate& app) { return fieldTextArea(app, app.search->placeholderText()); }, 3.0},
    {"the count line", Showing::emptyQuery, [](AppDelegate& app) { return areaOf(*app.count, *app.panel); }, 4.5},
    {"the count line without a match", Showing::noMatch,
     [](AppDelegate& app) { return areaOf(*app.count, *app.panel); }, 4.5},
    {"the current family", Showing::emptyQuery, [](AppDelegate& app) { return areaOf(*app.hint, *app.panel); }, 4.5},
    {"the key help", Showing::emptyQuery,
     [](AppDelegate& app) {
       return areaOf(labelReading(app, QStringLiteral("单击字体即应用    ↑ ↓ 浏览 / 回车应用    Esc 关闭")), *app.panel);
     },
     4.5},
    {"the subtitle", Showing::emptyQuery,
     [](AppDelegate& app) { return areaOf(labelReading(app, QStringLiteral("找到字体，直接应用到当前字幕")), *app.panel); },
     4.5},
    {"the no-match message", Showing::noMatch, [](AppDelegate& app) { return areaOf(*app.emptyLabel, *app.panel); },
     4.5},
    {"the name on the selected row", Showing::emptyQuery,
     [](AppDelegate& app) { return areaOf(*cellAt(app, 0).nameLabel, *app.panel); }, 4.5},
    {"the name on another row", Showing::emptyQuery,
     [](AppDelegate& app) { return areaOf(*cellAt(app, 1).nameLabel, *app.panel); }, 4.5},
    {"the recent badge on the selected row", Showing::emptyQuery,
     [](AppDelegate& app) { return areaOf(*cellAt(app, 0).badgeLabel, *app.panel); }, 4.5},
    {"the recent badge on another row", Showing::emptyQuery,
     [](AppDelegate& app) { return areaOf(*cellAt(app, 1).badgeLabel, *app.panel); }, 4.5},
    {"the other name on the selected row", Showing::otherNames,
     [](AppDelegate& app) { return areaOf(*cellAt(app, 0).foundByLabel, *app.panel); }, 4.5},
    {"the other name on another row", Showing::otherNames,
     [](AppDelegate& app) { return areaOf(*cellAt(app, 1).foundByLabel, *app.panel); }, 4.5},
};

struct SystemPalette {
  const char* name;
  QPalette (*palette)();
};

class PanelContrast : public ::testing::TestWithParam<SystemPalette> {
 protected:
  void SetUp() override {
    systemPalette_ = QApplication::palette();
    QApplication::setPalette(GetParam().palette());
    app_.startFinalCut();
    app_.launch();
  }
  void TearDown() override { QApplication::setPalette(systemPalette_); }

  // The panel as a search leaves it, showing `showing`, drawn as it is on screen.
  QImage show(Showing showing) {
    AppDelegate& app = *app_.delegate;
    app.setRecent({"WenQuanYi Zen Hei", "宋体"});
    FamilyNames otherNames;
    otherNames.add("思源宋体", "Source Han Serif SC");
    otherNames.add("Noto Sans CJK SC", "Source Han Sans SC");
    app.items = buildFontItems({"WenQuanYi Zen Hei", "宋体", "思源宋体", "Helvetica", "Noto Sans CJK SC"}, app.itemCache,
                               otherNames);
    app.search->clear();
    app.filter();
    app.hint->setText(QStringLiteral("当前：Helvetica"));
    app.panel->show();
    app.panel->activateWindow();
    app.search->setFocus();
    if (showing == Showing::typedQuery) typeInto(*app.search, QStringLiteral("song"));
    if (showing == Showing::noMatch) typeInto(*app.search, QStringLiteral("zzzq"));
    if (showing == Showing::otherNames) typeInto(*app.search, QStringLiteral("source han"));
    QApplication::processEvents();
    return app.panel->grab().toImage();
  }

  AppHarness app_;
  QPalette systemPalette_;
};

TEST_P(PanelContrast, EveryTextStandsOutFromWhatIsBehindIt) {
  for (const PanelText& text : kTexts) {
    const QImage picture = show(text.showing);
    const TextContrast measured = textContrast(picture, text.area(*app_.delegate));
    EXPECT_GE(measured.ratio, text.minimum)
        << text.name << ": " << measured.text.name().toStdString() << " on " << measured.background.name().toStdString();
    RecordProperty(text.name, std::to_string(measured.ratio));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PanelContrast,
                         ::testing::Values(SystemPalette{"UnderALightSystemPalette", lightSystemPalette},
                                           SystemPalette{"UnderADarkSystemPalette", darkSystemPalette}),
                         RowName());

}  // namespace
}  // namespace serifane::testing
