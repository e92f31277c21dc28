#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "fcp/font_target_search.h"
#include "tests/app/search_flow.h"

namespace serifane::testing {
namespace {

using testing::PrintTo;

constexpr const char* kTrackingQueue = "app.typeloom.Typeloom.tracking";

// Final Cut Pro in front and the application launched; its timer is stopped, so that a tracking
// pass happens only when a test calls track() itself.
struct TrackingTest : ::testing::Test {
  TrackingTest() {
    flow.delegate().timer->invalidate();
    // A search now takes long enough for other work to happen while it runs.
    flow.app.host.setRequestCost(0.01);
  }

  bool buttonShown() { return flow.delegate().overlay->isVisible(); }

  // How many requests one search for the popup makes right now.
  std::size_t requestsOfOneSearch() {
    sim::VirtualClock clock;
    const auto before = flow.app.host.requestCount();
    fcp::fontTarget({flow.app.accessibility, flow.app.workspace, clock});
    return flow.app.host.requestCount() - before;
  }

  SearchFlow flow;
};

TEST_F(TrackingTest, TheButtonStandsLeftOfThePopupAndFollowsIt) {
  ASSERT_TRUE(buttonShown());
  // 7 points left of the popup (1100, 150, 200, 22), centred on it: 161 - 21 / 2 rounds to 151.
  EXPECT_EQ(flow.delegate().overlay->pos(), QPoint(1100 - 7 - 53, 151));
  EXPECT_TRUE(flow.delegate().hasActiveTarget);

  flow.app.host.setFrame(sim::build::kFontPopupKey, {1120, 250, 200, 21});
  flow.delegate().track();
  flow.app.scheduler.runUntilIdle();
  EXPECT_EQ(flow.delegate().overlay->pos(), QPoint(1120 - 7 - 53, 250));

  flow.app.host.setScrolledOutOfView(true);
  flow.delegate().track();
  flow.app.scheduler.runUntilIdle();
  EXPECT_FALSE(buttonShown());
  EXPECT_FALSE(flow.delegate().hasActiveTarget);
}

// Counts the times a window is shown.
struct ShowCounter final : QObject {
  explicit ShowCounter(QWidget& window) { window.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    return false;
  }
  int shows = 0;
};

struct InFlightCase {
  const char* name;
  // Runs while a tracking search is under way.
  std::function<void(SearchFlow&)> meanwhile;
  bool buttonShown;
};

class WhileASearchRuns : public TrackingTest, public ::testing::WithParamInterface<InFlightCase> {};

TEST_P(WhileASearchRuns, TheResultIsCheckedAgainstWhatChanged) {
  const InFlightCase& row = GetParam();
  flow.delegate().overlay->hide();
  ShowCounter overlay(*flow.delegate().overlay);
  flow.delegate().track();
  flow.app.scheduler.asyncAfter(0.05, [&] { row.meanwhile(flow); });
  flow.settle();
  EXPECT_EQ(overlay.shows, row.buttonShown ? 1 : 0);
  EXPECT_EQ(buttonShown(), row.buttonShown);
  EXPECT_EQ(flow.delegate().hasActiveTarget, row.buttonShown);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WhileASearchRuns,
    ::testing::Values(InFlightCase{"NothingChangesAndTheButtonIsShown", [](SearchFlow&) {}, true},
                      // Its notification comes after the result.
                      InFlightCase{"AnotherApplicationComesForward",
                                   [](SearchFlow& flow) {
                                     flow.app.workspace.bringToFront(
                                         flow.app.workspace.startApplication("com.example.Other"));
                                   },
                                   false},
                      InFlightCase{"ASearchIsOpened", [](SearchFlow& flow) { flow.delegate().openSearch(); }, false},
                      InFlightCase{"TheSearchPanelIsShown", [](SearchFlow& flow) { flow.delegate().panel->show(); },
                                   false}),
    RowName());

TEST_F(TrackingTest, APopupWhoseRectangleCannotBeReadAgainLeavesTheButtonHidden) {
  // The popup disappears right after the search found it, before its frame is read once more.
  const std::size_t found = requestsOfOneSearch();
  std::size_t requests = 0;
  flow.app.host.setRequestContext([&] {
    if (++requests == found + 1) flow.app.host.setShown(sim::build::kFontPopupKey, false);
    return std::string();
  });
  flow.delegate().track();
  flow.app.scheduler.runUntilIdle();
  EXPECT_FALSE(buttonShown());
  EXPECT_FALSE(flow.delegate().hasActiveTarget);
}

TEST_F(TrackingTest, ATickWhileASearchRunsChangesNothingUnlessFinalCutLeftTheFront) {
  ASSERT_TRUE(buttonShown());
  auto before = flow.app.host.requestCount();
  flow.delegate().track();
  flow.app.scheduler.runUntilIdle();
  const std::size_t onePass = flow.app.host.requestCount() - before;

  before = flow.app.host.requestCount();
  flow.delegate().track();
  flow.delegate().track();
  EXPECT_TRUE(buttonShown());
  flow.app.scheduler.runUntilIdle();
  EXPECT_EQ(flow.app.host.requestCount() - before, onePass) << "the second tick started no search";
  EXPECT_TRUE(buttonShown());

  flow.delegate().track();
  // The notification of the change is still on its way: the tick itself hides the button.
  flow.app.workspace.bringToFront(flow.app.workspace.startApplication("com.example.Other"));
  flow.delegate().track();
  EXPECT_FALSE(buttonShown());
}

TEST_F(TrackingTest, RevokingThePermissionHidesTheButtonAtTheNextTickWithoutASearch) {
  ASSERT_TRUE(buttonShown());
  flow.app.accessibility.setTrusted(false);
  const auto before = flow.app.host.requestCount();
  flow.delegate().track();
  EXPECT_FALSE(buttonShown());
  EXPECT_EQ(flow.delegate().status->title(), "字⌕⚠");
  flow.app.scheduler.runUntilIdle();
  EXPECT_EQ(flow.app.host.requestCount(), before);
}

TEST(Tracking, TheMainThreadNeverWaitsForFinalCut) {
  SearchFlow flow;
  flow.app.host.clearRecordedRequests();
  flow.app.host.setRequestContext([&] { return flow.app.scheduler.currentQueue(); });
  flow.app.scheduler.advance(3.0);
  flow.app.bringOtherApplicationForward();
  flow.app.host.bringToFront();
  flow.app.workspace.postActiveSpaceChange();
  flow.app.screens.setScreens({sim::SimScreens::laptopScreen()});
  flow.app.scheduler.advance(3.0);

  const auto requests = flow.app.host.recordedRequests();
  ASSERT_FALSE(requests.empty());
  for (const auto& request : requests) ASSERT_EQ(request.context, kTrackingQueue) << request.name;
}

TEST(Tracking, EachSearchWritesItsDiagnosticsLine) {
  QTemporaryDir home;
  ASSERT_TRUE(QDir(home.path()).mkpath("Library/Logs"));
  AppHarness app({"--diagnostics"}, nullptr, home.path().toStdString());
  app.startFinalCut();
  AppDelegate& delegate = app.launch();
  EXPECT_EQ(delegate.lastDiagnostic, "trusted=true target=Helvetica rect=(1100.0, 150.0, 200.0, 22.0) ");
  QFile file(home.filePath("Library/Logs/Typeloom-debug.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("trusted=true target=Helvetica rect=(1100.0, 150.0, 200.0, 22.0) "));

  app.host.setFrame(sim::build::kFontPopupKey, {1100.5, 150.25, 200, 22});
  app.scheduler.advance(0.75);
  EXPECT_EQ(delegate.lastDiagnostic, "trusted=true target=Helvetica rect=(1100.5, 150.25, 200.0, 22.0) ");

  app.host.setScrolledOutOfView(true);
  app.scheduler.advance(0.75);
  EXPECT_EQ(delegate.lastDiagnostic.rfind("trusted=true target=nil rect=nil complete=true fonts=0 budget=", 0), 0u)
      << delegate.lastDiagnostic;
}

struct ScreenCase {
  const char* name;
  std::vector<platform::Screen> screens;
  sim::HostFrame popup;
  QPoint overlayTopLeft;
};

class OverlayOnScreens : public ::testing::TestWithParam<ScreenCase> {};

// A 1920 x 1080 screen left of the laptop's, its top 180 points above the laptop's.
const platform::Screen kLeftScreen{{-1920, 0, 1920, 1080}, {-1920, 0, 1920, 1055}};

TEST_P(OverlayOnScreens, TheButtonStaysOnThePopupsScreen) {
  const ScreenCase& row = GetParam();
  SearchFlow flow;
  flow.app.screens.setScreens(row.screens);
  // The inspector's scroll area moves along, so the popup stays in its visible band.
  flow.app.host.setFrame(kInspectorScrollKey, {row.popup.x - 100, row.popup.y - 100, 400, 300});
  flow.app.host.setFrame(sim::build::kFontPopupKey, row.popup);
  flow.delegate().track();
  flow.app.scheduler.runUntilIdle();
  ASSERT_TRUE(flow.delegate().overlay->isVisible());
  EXPECT_EQ(flow.delegate().overlay->pos(), row.overlayTopLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OverlayOnScreens,
    ::testing::Values(
        ScreenCase{"OnThePrimaryScreen", {sim::SimScreens::laptopScreen(), kLeftScreen}, {1100, 150, 200, 21},
                   QPoint(1040, 150)},
        ScreenCase{"OnASecondScreenLeftOfThePrimary", {sim::SimScreens::laptopScreen(), kLeftScreen},
                   {-1000, 400, 200, 21}, QPoint(-1060, 400)},
        ScreenCase{"AtTheFarLeftOfTheSecondScreenKeptFourPointsInside",
                   {sim::SimScreens::laptopScreen(), kLeftScreen},
                   {-1910, 400, 200, 21},
                   QPoint(-1916, 400)},
        // Above the primary screen's top, where only the second screen reaches.
        ScreenCase{"NearTheTopOfTheTallerSecondScreenKeptInside",
                   {sim::SimScreens::laptopScreen(), kLeftScreen},
                   {-1000, -179, 200, 21},
                   QPoint(-1060, -151)},
        ScreenCase{"WithoutScreensUnclamped", {}, {-50, 150, 200, 21}, QPoint(-110, 150)}),
    RowName());

}  // namespace
}  // namespace serifane::testing
