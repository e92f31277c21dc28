#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "tests/app/app_harness.h"

namespace serifane::testing {
namespace {

using testing::PrintTo;

QStringList menuTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* entry : menu.actions()) texts << (entry->isSeparator() ? QStringLiteral("---") : entry->text());
  return texts;
}

TEST(AppLaunch, WithPermissionBuildsTheStatusItemOverlayAndHiddenPanelWithoutAGuide) {
  AppHarness app;
  app.startFinalCut();
  AppDelegate& delegate = app.launch();

  EXPECT_EQ(app.application.activationPolicy(), platform::ActivationPolicy::accessory);
  ASSERT_TRUE(delegate.status);
  EXPECT_EQ(delegate.status->title(), "字⌕");
  EXPECT_EQ(delegate.status->toolTip(), "Typeloom · FCP");
  EXPECT_EQ(menuTexts(*delegate.statusMenu),
            (QStringList{"✓ 辅助功能权限已开启（FCP 运行中）", "打开辅助功能设置…", "---", "搜索 FCP 字体…",
                         "搜索快捷键", "使用说明与权限引导…", "---", "退出Typeloom"}));
  EXPECT_FALSE(delegate.permissionStatusItem->isEnabled());
  EXPECT_FALSE(delegate.openAccessibilityItem->isVisible());

  ASSERT_TRUE(delegate.overlay);
  EXPECT_TRUE(delegate.overlay->isVisible()) << "launch tracks once: the button stands at the popup";
  EXPECT_EQ(delegate.overlay->size(), QSize(53, 21));
  auto* button = delegate.overlay->findChild<QPushButton*>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "搜索");
  EXPECT_EQ(button->toolTip(), "") << "a tooltip could never show on the Mac";
  EXPECT_EQ(button->accessibleDescription(), "搜索字体");

  ASSERT_TRUE(delegate.panel);
  EXPECT_FALSE(delegate.panel->isVisible());
  EXPECT_EQ(delegate.panel->windowTitle(), "Typeloom");
  ASSERT_TRUE(delegate.timer);
  EXPECT_TRUE(delegate.timer->isValid());
  EXPECT_DOUBLE_EQ(delegate.timer->interval(), 0.75);
  EXPECT_DOUBLE_EQ(delegate.timer->tolerance(), 0.15);
  EXPECT_TRUE(app.alerts.shown().empty());
}

TEST(AppLaunch, WithoutPermissionFinishesLaunchingThenShowsTheSetupGuide) {
  AppHarness app;
  app.accessibility.setTrusted(false);
  QString titleWhileGuideShown;
  bool panelBuiltWhileGuideShown = false;
  app.alerts.answerNext(1, [&] {
    titleWhileGuideShown = app.delegate->status->title();
    panelBuiltWhileGuideShown = app.delegate->panel != nullptr && app.delegate->timer != nullptr;
  });
  AppDelegate& delegate = app.launch();

  ASSERT_EQ(app.alerts.shown().size(), 1u);
  EXPECT_EQ(app.alerts.shown()[0].buttons, (std::vector<std::string>{"打开辅助功能设置", "稍后"}));
  EXPECT_EQ(titleWhileGuideShown, "字⌕⚠");
  EXPECT_TRUE(panelBuiltWhileGuideShown);
  EXPECT_EQ(delegate.permissionStatusItem->text(), "⚠ 未授予辅助功能权限");
  EXPECT_TRUE(delegate.openAccessibilityItem->isVisible());
  // "稍后" does nothing more.
  EXPECT_TRUE(app.workspace.openedURLs().empty());
  EXPECT_FALSE(app.application.isTerminated());
}

struct FollowCase {
  const char* name;
  bool finalCutRuns;
  bool trusted;
  bool launches;
};

class FollowFinalCut : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowFinalCut, LaunchesOnlyWhileFinalCutRuns) {
  const FollowCase& row = GetParam();
  AppHarness app({"--follow-fcp"});
  if (row.finalCutRuns) app.startFinalCut();
  app.accessibility.setTrusted(row.trusted);
  AppDelegate& delegate = app.launch();

  EXPECT_EQ(app.application.isTerminated(), !row.launches);
  EXPECT_EQ(delegate.status != nullptr, row.launches);
  EXPECT_EQ(delegate.statusMenu != nullptr, row.launches);
  EXPECT_EQ(delegate.overlay != nullptr, row.launches);
  EXPECT_EQ(delegate.panel != nullptr, row.launches);
  EXPECT_EQ(delegate.timer != nullptr, row.launches);
  EXPECT_EQ(app.alerts.shown().size(), row.launches && !row.trusted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FollowFinalCut,
    ::testing::Values(FollowCase{"FinalCutRunningLaunchesNormally", true, true, true},
                      FollowCase{"FinalCutRunningWithoutPermissionShowsTheGuide", true, false, true},
                      FollowCase{"FinalCutNotRunningTerminatesAtOnce", false, true, false},
                      FollowCase{"FinalCutNotRunningTerminatesWithoutShowingTheGuide", false, false, false}),
    RowName());

TEST(AppLaunch, ShowWithoutPermissionShowsTheGuideAgainHalfASecondLater) {
  AppHarness app({"--show"});
  app.accessibility.setTrusted(false);
  app.launch();
  EXPECT_EQ(app.alerts.shown().size(), 1u);
  app.scheduler.advance(0.49);
  EXPECT_EQ(app.alerts.shown().size(), 1u);
  app.scheduler.advance(0.02);
  EXPECT_EQ(app.alerts.shown().size(), 2u);
}

struct QuitCase {
  const char* name;
  std::vector<std::string> arguments;
  bool secondFinalCutRuns;
  bool otherApplicationQuits;
  // The workspace still lists the quitting process, as running, while it announces its end.
  bool endReadsLate;
  bool terminates;
};

class HostQuits : public ::testing::TestWithParam<QuitCase> {};

TEST_P(HostQuits, TerminatesWhenTheLastFinalCutQuits) {
  const QuitCase& row = GetParam();
  AppHarness app(row.arguments);
  app.startFinalCut();
  app.launch();
  app.workspace.setReadsEndsLate(row.endReadsLate);
  if (row.secondFinalCutRuns) app.workspace.startApplication(fcp::kFinalCutProBundleIdentifier);
  if (row.otherApplicationQuits) {
    app.workspace.endApplication(app.bringOtherApplicationForward());
  } else {
    app.host.quit();
  }
  app.scheduler.runUntilIdle();
  EXPECT_EQ(app.application.isTerminated(), row.terminates);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HostQuits,
    ::testing::Values(QuitCase{"LastFinalCutQuitsUnderFollow", {"--follow-fcp"}, false, false, false, true},
                      QuitCase{"LastFinalCutQuitsWhenStartedByHand", {}, false, false, false, true},
                      QuitCase{"LastFinalCutQuitsWhileStillListedAsRunning", {}, false, false, true, true},
                      QuitCase{"OneOfTwoFinalCutsQuits", {}, true, false, false, false},
                      QuitCase{"OneOfTwoFinalCutsQuitsWhileStillListedAsRunning", {}, true, false, true, false},
                      QuitCase{"AnotherApplicationQuits", {}, false, true, false, false}),
    RowName());

TEST(AppLifecycle, AnotherApplicationInFrontHidesTheOverlayAtOnce) {
  AppHarness app;
  app.startFinalCut();
  AppDelegate& delegate = app.launch();
  delegate.hasActiveTarget = true;
  delegate.overlay->show();

  app.bringOtherApplicationForward();
  EXPECT_FALSE(delegate.hasActiveTarget);
  EXPECT_FALSE(delegate.overlay->isVisible());
}

TEST(AppLifecycle, ASpaceOrScreenChangeHidesTheOverlayWhenFinalCutIsNotInFront) {
  AppHarness app;
  app.startFinalCut();
  AppDelegate& delegate = app.launch();
  app.bringOtherApplicationForward();

  delegate.hasActiveTarget = true;
  delegate.overlay->show();
  app.workspace.postActiveSpaceChange();
  app.scheduler.runUntilIdle();
  EXPECT_FALSE(delegate.overlay->isVisible());

  delegate.hasActiveTarget = true;
  delegate.overlay->show();
  app.screens.setScreens({sim::SimScreens::laptopScreen(), {{1440, 0, 1920, 1080}, {1440, 0, 1920, 1055}}});
  app.scheduler.runUntilIdle();
  EXPECT_FALSE(delegate.overlay->isVisible());
  EXPECT_FALSE(delegate.hasActiveTarget);
}

TEST(AppLifecycle, QuitStopsTheTimerHidesBothPanelsAndStopsFollowingNotifications) {
  AppHarness app;
  app.startFinalCut();
  AppDelegate& delegate = app.launch();
  delegate.overlay->show();
  delegate.panel->show();

  delegate.quit();
  EXPECT_TRUE(app.application.isTerminated());
  EXPECT_FALSE(delegate.timer);
  EXPECT_FALSE(delegate.overlay->isVisible());
  EXPECT_FALSE(delegate.panel->isVisible());

  delegate.hasActiveTarget = true;
  app.bringOtherApplicationForward();
  app.screens.setScreens({});
  app.scheduler.runUntilIdle();
  EXPECT_TRUE(delegate.hasActiveTarget);
}

// App Nap would stretch the tracking timer of an application that is never in front itself.
TEST(AppLifecycle, AnActivityIsHeldWhileFinalCutIsInFrontAndOnlyThen) {
  AppHarness app;
  app.startFinalCut();
  app.launch();
  const sim::SimProcessActivity& activity = app.processActivity;
  EXPECT_TRUE(activity.held()) << "Final Cut Pro was in front at launch";
  EXPECT_FALSE(activity.lastReason().empty());

  app.bringOtherApplicationForward();
  EXPECT_FALSE(activity.held());
  app.host.bringToFront();
  app.scheduler.runUntilIdle();
  EXPECT_TRUE(activity.held());
  // A change of Space while Final Cut Pro stays in front begins nothing more.
  app.workspace.postActiveSpaceChange();
  app.scheduler.runUntilIdle();
  EXPECT_EQ(activity.begins(), 2);

  app.delegate->quit();
  EXPECT_FALSE(activity.held());
  EXPECT_EQ(activity.begins(), 2);
  EXPECT_EQ(activity.ends(), 2);
}

TEST(AppLifecycle, NoActivityIsLeftHeld) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    bool finalCutRuns;
    int begins;
  } rows[] = {
      {"launched with Final Cut Pro in front, the application goes", {}, true, 1},
      {"launched without Final Cut Pro", {}, false, 0},
      {"launched to follow a Final Cut Pro that does not run", {"--follow-fcp"}, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    AppHarness app(row.arguments);
    if (row.finalCutRuns) app.startFinalCut();
    app.launch();
    app.delegate.reset();
    EXPECT_EQ(app.processActivity.begins(), row.begins);
    EXPECT_EQ(app.processActivity.ends(), row.begins);
  }
}

TEST(AppLifecycle, ReopenOpensASearch) {
  AppHarness app;
  app.accessibility.setTrusted(false);
  app.launch();
  ASSERT_EQ(app.alerts.shown().size(), 1u);
  EXPECT_TRUE(app.application.requestReopen(false));
  // Opening a search without the permission shows the guide.
  EXPECT_EQ(app.alerts.shown().size(), 2u);
}

TEST(AppLifecycle, LosingActivationHidesTheSearchPanelUnlessBusy) {
  for (const bool busy : {false, true}) {
    AppHarness app;
    app.startFinalCut();
    AppDelegate& delegate = app.launch();
    app.application.activateIgnoringOtherApps();
    delegate.panel->show();
    delegate.busy = busy;

    app.host.bringToFront();
    app.scheduler.runUntilIdle();
    EXPECT_EQ(delegate.panel->isVisible(), busy) << "busy " << busy;
  }
}

TEST(AppLifecycle, EditShortcutsWorkInTheSearchField) {
  AppHarness app;
  AppDelegate& delegate = app.launch();
  delegate.panel->show();
  delegate.panel->activateWindow();
  delegate.search->setFocus();
  SearchField& field = *delegate.search;

  QTest::keyClicks(&field, "song");
  QTest::keyClick(&field, Qt::Key_A, kCommandKey);
  QTest::keyClick(&field, Qt::Key_X, kCommandKey);
  EXPECT_EQ(field.text(), "");
  QTest::keyClick(&field, Qt::Key_V, kCommandKey);
  QTest::keyClick(&field, Qt::Key_V, kCommandKey);
  EXPECT_EQ(field.text(), "songsong");
  QTest::keyClick(&field, Qt::Key_Z, kCommandKey);
  EXPECT_EQ(field.text(), "song");
  QTest::keyClick(&field, Qt::Key_Z, kCommandKey | kShiftKey);
  EXPECT_EQ(field.text(), "songsong");
  QTest::keyClick(&field, Qt::Key_A, kCommandKey);
  QTest::keyClick(&field, Qt::Key_C, kCommandKey);
  QTest::keyClick(&field, Qt::Key_End);
  QTest::keyClick(&field, Qt::Key_V, kCommandKey);
  EXPECT_EQ(field.text(), "songsongsongsong");
}

}  // namespace
}  // namespace serifane::testing
