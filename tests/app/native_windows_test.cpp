#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <optional>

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

// Qt replaces a window's platform window (QEvent::WinIdChange on the way out and in), as it does
// when the window is destroyed and created again.
void replaceNativeWindow(QWidget& window) {
  window.windowHandle()->destroy();
  window.windowHandle()->create();
}

TEST(NativeWindows, ANewNativeWindowTakesTheRoleAndTheOldOneIsLetGo) {
  AppHarness app;
  AppDelegate& delegate = app.launch();
  const struct {
    const char* name;
    QWidget* window;
    platform::WindowRole role;
  } rows[] = {{"the overlay", delegate.overlay.get(), platform::WindowRole::overlayButton},
              {"the search panel", delegate.panel.get(), platform::WindowRole::searchPanel}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::uintptr_t before = row.window->winId();
    const std::size_t withRoles = app.application.windowsWithRoles();
    replaceNativeWindow(*row.window);
    const std::uintptr_t after = row.window->winId();
    ASSERT_NE(after, before);
    EXPECT_EQ(app.application.windowRole(before), std::nullopt) << "the old native window is still kept";
    EXPECT_EQ(app.application.windowRole(after), row.role);
    EXPECT_EQ(app.application.windowsWithRoles(), withRoles);
  }
  // The button the next tracking places is the new window's.
  app.startFinalCut();
  delegate.track();
  app.scheduler.runUntilIdle();
  ASSERT_TRUE(app.application.windowOrder(delegate.overlay->winId()).has_value());
  EXPECT_TRUE(app.application.windowOrder(delegate.overlay->winId())->front);
}

TEST(NativeWindows, AWindowThatGoesLetsGoOfItsNativeWindow) {
  AppHarness app;
  AppDelegate& delegate = app.launch();
  const std::uintptr_t overlay = delegate.overlay->winId();
  ASSERT_TRUE(app.application.windowRole(overlay).has_value());
  delegate.overlay.reset();
  EXPECT_EQ(app.application.windowRole(overlay), std::nullopt);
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

TEST(NativeStatusItem, HoldsTheStatusMenuWhoseEveryOpeningRefreshesTheState) {
  AppHarness app;
  app.application.setStatusBarDrawsText(true);
  AppDelegate& delegate = app.launch();
  ASSERT_EQ(app.application.statusBarText()->menu, delegate.statusMenu.get())
      << "the platform opens the menu itself, as one of its own";

  // Withdrawn since the last refresh: the title still says otherwise. The platform's menu tells
  // of each opening as Qt's menus do (QMenu::aboutToShow).
  app.accessibility.setTrusted(false);
  ASSERT_EQ(app.application.statusBarText()->title, "字⌕");
  emit delegate.statusMenu->aboutToShow();
  EXPECT_EQ(app.application.statusBarText()->title, "字⌕⚠");
  EXPECT_EQ(delegate.permissionStatusItem->text(), "⚠ 未授予辅助功能权限");
  EXPECT_TRUE(delegate.openAccessibilityItem->isVisible());

  app.accessibility.setTrusted(true);
  emit delegate.statusMenu->aboutToShow();
  EXPECT_EQ(app.application.statusBarText()->title, "字⌕");
  EXPECT_FALSE(delegate.openAccessibilityItem->isVisible());
  EXPECT_FALSE(delegate.statusMenu->isVisible()) << "never Qt's own popup where the platform holds the menu";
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
