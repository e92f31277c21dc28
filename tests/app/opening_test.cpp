#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/app/search_flow.h"
#include "tests/app/shown_texts.h"

namespace serifane::testing {
namespace {

using testing::PrintTo;


TEST(Opening, TheButtonOpensThePanelUnderThePopupWithWhatTheMenuLists) {
  SearchFlow flow;
  AppDelegate& delegate = flow.delegate();
  ASSERT_TRUE(delegate.overlay->isVisible());

  flow.searchButton().click();
  EXPECT_FALSE(delegate.overlay->isVisible());
  flow.app.scheduler.runUntilIdle();
  EXPECT_FALSE(flow.app.host.isMenuOpen()) << "pressed 0.15 s after the popup was found";
  flow.app.scheduler.advance(0.16);
  EXPECT_TRUE(flow.app.host.isMenuOpen());
  EXPECT_FALSE(delegate.panel->isVisible()) << "read 0.18 s after the press";
  flow.settle();

  ASSERT_TRUE(delegate.panel->isVisible());
  EXPECT_FALSE(flow.app.host.isMenuOpen());
  EXPECT_EQ(flow.popupPresses(), 1);
  EXPECT_EQ(sorted(namesOf(delegate.filtered)), sorted(kMenuFamilies));
  EXPECT_EQ(delegate.count->text(), "6 款字体");
  EXPECT_EQ(delegate.table->selectedRow(), 0);
  EXPECT_EQ(delegate.search->text(), "");
  EXPECT_EQ(delegate.hint->text(), "当前：Helvetica");
  // Right edges aligned, 8 points below the popup (1100, 150, 200, 22); the panel's whole frame is
  // 434 wide with the 2-point border of the offscreen platform.
  EXPECT_EQ(delegate.panel->pos(), QPoint(1300 - 434, 172 + 8));
  EXPECT_EQ(delegate.panel->focusWidget(), delegate.search.get());
  EXPECT_FALSE(delegate.overlay->isVisible());
  EXPECT_TRUE(flow.messages().empty());
}

TEST(Opening, ClosingHandsFinalCutTheFocusAndTheButtonReturnsOnceFound) {
  SearchFlow flow;
  flow.open();
  flow.type("song");
  QTest::keyClick(flow.delegate().search.get(), Qt::Key_Escape);

  EXPECT_FALSE(flow.delegate().panel->isVisible());
  EXPECT_TRUE(flow.finalCutInFront());
  EXPECT_FALSE(flow.delegate().overlay->isVisible()) << "only a search that found the popup shows the button";
  flow.app.scheduler.runUntilIdle();
  EXPECT_TRUE(flow.delegate().overlay->isVisible());

  flow.app.host.setShownValue("宋体");
  flow.open();
  EXPECT_EQ(flow.delegate().search->text(), "") << "every opening starts with an empty query";
  EXPECT_EQ(flow.delegate().hint->text(), "当前：宋体");
  EXPECT_EQ(flow.delegate().filtered.size(), kMenuFamilies.size());
}

TEST(Opening, WhileOpenBringsThePanelForwardWithItsQueryAndList) {
  SearchFlow flow;
  flow.open();
  flow.type("song");
  const auto shown = namesOf(flow.delegate().filtered);
  flow.delegate().openSearch();
  flow.settle();

  EXPECT_TRUE(flow.delegate().panel->isVisible());
  EXPECT_EQ(flow.delegate().search->text(), "song");
  EXPECT_EQ(namesOf(flow.delegate().filtered), shown);
  EXPECT_EQ(flow.popupPresses(), 1) << "Final Cut Pro's menu is not pressed again";
}

TEST(Opening, WhileAnOpeningIsUnderWayAnotherDoesNothing) {
  SearchFlow flow;
  flow.searchButton().click();
  flow.app.scheduler.advance(0.1);
  flow.delegate().openSearch();
  flow.settle();

  EXPECT_TRUE(flow.delegate().panel->isVisible());
  EXPECT_EQ(flow.popupPresses(), 1);
  EXPECT_TRUE(flow.messages().empty());
}

TEST(Opening, WithoutPermissionShowsTheGuideAndDoesNotStart) {
  SearchFlow flow;
  flow.app.accessibility.setTrusted(false);
  flow.delegate().openSearch();
  flow.settle();

  ASSERT_EQ(flow.app.alerts.shown().size(), 1u);
  EXPECT_EQ(flow.app.alerts.shown()[0].buttons, (std::vector<std::string>{"打开辅助功能设置", "稍后"}));
  EXPECT_EQ(flow.delegate().status->title(), "字⌕⚠");
  EXPECT_FALSE(flow.delegate().busy);
  EXPECT_FALSE(flow.delegate().panel->isVisible());
  EXPECT_EQ(flow.popupPresses(), 0);
}

TEST(Opening, AMenuThatChangedSinceTheLastSearchListsWhatItListsNow) {
  SearchFlow flow;
  flow.open();
  QTest::keyClick(flow.delegate().search.get(), Qt::Key_Escape);
  flow.app.host.setMenu({sim::build::menuOf({"Helvetica", "楷体"})});
  flow.open();
  EXPECT_EQ(sorted(namesOf(flow.delegate().filtered)), (std::vector<std::string>{"Helvetica", "楷体"}));
}

TEST(Opening, AMenuThatRepeatsAFamilyGivesOneRowForIt) {
  SearchFlow flow;
  flow.app.host.setMenu({sim::build::menuOf({"宋体", "Arial", "宋体", "Helvetica"})});
  flow.open();
  EXPECT_EQ(sorted(namesOf(flow.delegate().filtered)), (std::vector<std::string>{"Arial", "Helvetica", "宋体"}));
}

TEST(Opening, AnUnreadableShownFamilyLeavesTheHintWithThePrefixAlone) {
  SearchFlow flow;
  flow.app.host.injectFault({"AXPopUpButton", "AXValue", platform::AXError::cannotComplete, -1});
  flow.open();
  ASSERT_TRUE(flow.delegate().panel->isVisible());
  EXPECT_EQ(flow.delegate().hint->text(), "当前：");
}

TEST(Opening, APopupWhoseFrameCannotBeReadThenLeavesThePanelCentredOnTheScreen) {
  SearchFlow flow;
  flow.searchButton().click();
  flow.app.scheduler.runUntilIdle();
  flow.app.scheduler.advance(0.16);
  ASSERT_TRUE(flow.app.host.isMenuOpen());
  // Found by its frame, the popup no longer tells it once the menu is read.
  flow.app.host.injectFault({.role = "AXPopUpButton", .request = "AXPosition", .times = -1});
  flow.settle();

  ASSERT_TRUE(flow.delegate().panel->isVisible());
  // The laptop screen below its 25-point menu bar: 1440 x 875 from y 25, its centre (720, 462.5);
  // within the panel's frame margins, which the platform tells only once a window was shown.
  const QRect frame = flow.delegate().panel->frameGeometry();
  EXPECT_NEAR(frame.x() + frame.width() / 2.0, 720, 3);
  EXPECT_NEAR(frame.y() + frame.height() / 2.0, 462.5, 3);
  EXPECT_EQ(flow.delegate().hint->text(), "当前：Helvetica");
}

TEST(Opening, ClosingWhileFinalCutIsNotRunningActivatesNothing) {
  AppHarness app;
  AppDelegate& delegate = app.launch();
  app.application.activateIgnoringOtherApps();
  delegate.panel->show();
  app.scheduler.runUntilIdle();
  const auto front = app.workspace.frontmostApplication();
  ASSERT_TRUE(front);

  QTest::keyClick(delegate.search.get(), Qt::Key_Escape);
  app.scheduler.runUntilIdle();
  EXPECT_FALSE(delegate.panel->isVisible());
  EXPECT_EQ(app.workspace.frontmostApplication(), front);
  EXPECT_FALSE(delegate.overlay->isVisible());
  EXPECT_TRUE(app.workspace.runningApplications(sim::SimHost::kBundleIdentifier).empty());
}

struct OpeningFailure {
  const char* name;
  // Before the button is clicked, and once the popup was found and Final Cut Pro activated.
  std::function<void(SearchFlow&)> beforeClick;
  std::function<void(SearchFlow&)> afterCapture;
  std::optional<std::string> message;
  int popupPresses;
};

class FailedOpening : public ::testing::TestWithParam<OpeningFailure> {};

TEST_P(FailedOpening, EndsWithItsMessageAndKeepsTheEarlierList) {
  const OpeningFailure& row = GetParam();
  SearchFlow flow;
  flow.open();
  const auto earlierList = namesOf(flow.delegate().filtered);
  QTest::keyClick(flow.delegate().search.get(), Qt::Key_Escape);
  flow.app.scheduler.runUntilIdle();
  flow.app.host.clearRecordedRequests();

  if (row.beforeClick) row.beforeClick(flow);
  flow.searchButton().click();
  flow.app.scheduler.runUntilIdle();
  if (row.afterCapture) row.afterCapture(flow);
  flow.settle();

  EXPECT_EQ(flow.messages(), row.message ? std::vector<std::string>{*row.message} : std::vector<std::string>{});
  if (row.message) {
    EXPECT_EQ(flow.app.alerts.shown()[0].messageText, "Typeloom");
    EXPECT_EQ(flow.app.alerts.shown()[0].buttons, std::vector<std::string>{"知道了"});
  }
  EXPECT_FALSE(flow.delegate().busy);
  EXPECT_FALSE(flow.delegate().panel->isVisible());
  EXPECT_FALSE(flow.app.host.isMenuOpen());
  EXPECT_EQ(flow.popupPresses(), row.popupPresses);
  EXPECT_EQ(namesOf(flow.delegate().filtered), earlierList);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FailedOpening,
    ::testing::Values(
        OpeningFailure{"NoFontControlTellsHowToShowIt", hidePopup, {}, kNoControl, 0},
        OpeningFailure{"ABusyFinalCutTellsTheSame", [](SearchFlow& flow) { flow.app.host.setBusy(true); }, {},
                       kNoControl, 0},
        OpeningFailure{"AnotherApplicationInFrontWithinTheDelayEndsSilently", {},
                       [](SearchFlow& flow) { flow.app.bringOtherApplicationForward(); }, std::nullopt, 0},
        OpeningFailure{"AnotherTitleSelectedWithinTheDelayEndsSilently", {},
                       [](SearchFlow& flow) { flow.app.host.replaceElement(sim::build::kFontPopupKey); },
                       std::nullopt, 0},
        OpeningFailure{"ThePopupGoneWithinTheDelayEndsSilently", {}, hidePopup, std::nullopt, 0},
        OpeningFailure{"AFailedPressAsksToCloseOtherDialogs",
                       [](SearchFlow& flow) {
                         flow.app.host.injectFault({"AXPopUpButton", "AXPress", platform::AXError::cannotComplete});
                       },
                       {}, kPressFailed, 1},
        OpeningFailure{"AnEmptyMenuIsClosedAndReported",
                       [](SearchFlow& flow) { flow.app.host.setMenu({sim::build::menu({})}); }, {}, kEmptyMenu, 1},
        OpeningFailure{"AMenuWithoutATitleIsClosedAndReported",
                       [](SearchFlow& flow) {
                         flow.app.host.setMenu({sim::build::menu({sim::build::separator(), sim::build::separator()})});
                       },
                       {}, kEmptyMenu, 1}),
    RowName());

}  // namespace
}  // namespace serifane::testing
