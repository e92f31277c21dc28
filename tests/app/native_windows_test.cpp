#include <gtest/gtest.h>

#include "fcp/font_target_search.h"
#include "tests/app/app_harness.h"
#include "tests/app/search_flow.h"

// What the application asks of the window system beyond Qt's window flags: the roles of its two
// windows, and a status item whose title the status bar draws as text, where it can.
namespace serifane::testing {
namespace {

TEST(NativeWindows, TheOverlayAndThePanelAreGivenTheirRoles) {
  AppHarness app;
  AppDelegate& delegate = app.launch();
  EXPECT_EQ(app.application.windowRole(delegate.overlay->winId()), platform::WindowRole::overlayButton);
  EXPECT_EQ(app.application.windowRole(delegate.panel->winId()), platform::WindowRole::searchPanel);
}

TEST(NativeWindows, TheButtonIsOrderedFrontWhereItStandsWithoutActivatingAndOutWhenItHides) {
  SearchFlow flow;
  AppDelegate& delegate = flow.delegate();
  const std::uintptr_t button = delegate.overlay->winId();
  ASSERT_TRUE(delegate.overlay->isVisible());
  const auto shown = flow.app.application.windowOrder(button);
  ASSERT_TRUE(shown.has_value());
  EXPECT_TRUE(shown->front);
  // Where Qt put the window: the role's panel on the Mac follows the same point.
  EXPECT_EQ(shown->frameTopLeft.x, delegate.overlay->pos().x());
  EXPECT_EQ(shown->frameTopLeft.y, delegate.overlay->pos().y());
  // Every placement orders it front again, and none of them activates the application.
  const int before = shown->timesOrderedFront;
  for (int tick = 0; tick < 4; ++tick) {
    delegate.track();
    flow.app.scheduler.runUntilIdle();
  }
  EXPECT_EQ(flow.app.application.windowOrder(button)->timesOrderedFront, before + 4);
  const auto front = flow.app.workspace.frontmostApplication();
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->bundleIdentifier(), fcp::kFinalCutProBundleIdentifier);

  flow.app.host.setScrolledOutOfView(true);
  delegate.track();
  flow.app.scheduler.runUntilIdle();
  EXPECT_FALSE(delegate.overlay->isVisible());
  EXPECT_FALSE(flow.app.application.windowOrder(button)->front);
}

TEST(NativeWindows, OpeningASearchTakesTheButtonOffTheScreen) {
  SearchFlow flow;
  const std::uintptr_t button = flow.delegate().overlay->winId();
  flow.open();
  EXPECT_TRUE(flow.delegate().panel->isVisible());
  EXPECT_FALSE(flow.app.application.windowOrder(button)->front);
}

TEST(NativeStatusItem, WhereTheStatusBarDrawsTextTheTitleAndTooltipAreGivenAsText) {
  const struct {
    const char* name;
    bool trusted;
    const char* title;
    const char* toolTip;
  } rows[] = {
      {"with the permission", true, "字⌕", "Typeloom · FCP"},
      {"without the permission", false, "字⌕⚠", "Typeloom · 未授予辅助功能权限（点击打开设置）"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    AppHarness app;
    app.application.setStatusBarDrawsText(true);
    app.accessibility.setTrusted(row.trusted);
    app.launch();
    const auto* text = app.application.statusBarText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->title, row.title);
    EXPECT_EQ(text->toolTip, row.toolTip);
    EXPECT_EQ(app.delegate->status->title(), row.title);
  }
}

TEST(NativeStatusItem, AClickOpensTheStatusMenuBelowTheItemWithTheStateRefreshed) {
  AppHarness app;
  app.application.setStatusBarDrawsText(true);
  AppDelegate& delegate = app.launch();
  // Withdrawn since the last refresh: the title still says otherwise.
  app.accessibility.setTrusted(false);
  ASSERT_EQ(app.application.statusBarText()->title, "字⌕");

  app.application.statusBarText()->onClick({200, 24});
  EXPECT_TRUE(delegate.statusMenu->isVisible());
  EXPECT_EQ(delegate.statusMenu->pos(), QPoint(200, 24));
  EXPECT_EQ(app.application.statusBarText()->title, "字⌕⚠");
  EXPECT_EQ(delegate.permissionStatusItem->text(), "⚠ 未授予辅助功能权限");
  delegate.statusMenu->hide();
}

TEST(NativeStatusItem, GoesWithTheApplication) {
  AppHarness app;
  app.application.setStatusBarDrawsText(true);
  app.launch();
  app.delegate.reset();
  EXPECT_EQ(app.application.statusBarText(), nullptr);
}

}  // namespace
}  // namespace serifane::testing
