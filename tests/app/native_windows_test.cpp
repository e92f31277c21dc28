#include <gtest/gtest.h>

#include "tests/app/app_harness.h"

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
