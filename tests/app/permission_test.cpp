#include <gtest/gtest.h>

#include "tests/app/app_harness.h"

namespace serifane::testing {
namespace {

using testing::PrintTo;

const std::string kGuide =
    "\n\n在 FCP 中选中字幕，展开文字检查器的“基本”，字体旁会出现“搜索”。支持中文名、拼音、首字母及空格分词搜索，"
    "单击结果即应用。\n\n也可从菜单栏“字⌕”打开搜索或查看权限状态。所有搜索均在本机完成。";
// After the fixed text, the default shortcut as the platform shows it.
const std::string kShortcutMention =
    "\n\nFCP 在前时按 " +
    QKeySequence(kControlKey | kOptionKey | kCommandKey | Qt::Key_F).toString(QKeySequence::NativeText).toStdString() +
    " 也能打开搜索，可在菜单栏“字⌕”的“搜索快捷键”中更换或关闭。";
const char* kSettingsURL = "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";

struct StatusCase {
  const char* name;
  bool trusted;
  bool finalCutRuns;
  bool activeTarget;
  const char* title;
  const char* toolTip;
  const char* firstEntry;
};

class PermissionStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(PermissionStatus, ShowsTheStateInTheStatusItemAndItsMenu) {
  const StatusCase& row = GetParam();
  AppHarness app;
  if (row.finalCutRuns) app.startFinalCut();
  app.accessibility.setTrusted(row.trusted);
  AppDelegate& delegate = app.launch();
  delegate.hasActiveTarget = row.activeTarget;
  delegate.refreshPermissionStatus(false);

  EXPECT_EQ(delegate.status->title().toStdString(), row.title);
  EXPECT_EQ(delegate.status->toolTip().toStdString(), row.toolTip);
  EXPECT_EQ(delegate.permissionStatusItem->text().toStdString(), row.firstEntry);
  EXPECT_EQ(delegate.openAccessibilityItem->isVisible(), !row.trusted);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PermissionStatus,
    ::testing::Values(
        StatusCase{"Missing", false, true, false, "字⌕⚠", "Typeloom · 未授予辅助功能权限（点击打开设置）",
                   "⚠ 未授予辅助功能权限"},
        StatusCase{"MissingWhileAFontControlWasFound", false, true, true, "字⌕⚠",
                   "Typeloom · 未授予辅助功能权限（点击打开设置）", "⚠ 未授予辅助功能权限"},
        StatusCase{"GrantedWaitingForFinalCut", true, false, false, "字⌕", "Typeloom · FCP",
                   "✓ 辅助功能权限已开启（等待 FCP）"},
        StatusCase{"GrantedFinalCutRunning", true, true, false, "字⌕", "Typeloom · FCP",
                   "✓ 辅助功能权限已开启（FCP 运行中）"},
        StatusCase{"GrantedBesideTheFontControl", true, true, true, "字⌕", "Typeloom · FCP",
                   "✓ 辅助功能权限已开启（已连接 FCP 字体）"}),
    RowName());

TEST(Permission, AChangeShowsWithinOneTimerTick) {
  AppHarness app;
  app.startFinalCut();
  app.accessibility.setTrusted(false);
  app.alerts.answerNext(1);
  AppDelegate& delegate = app.launch();
  ASSERT_EQ(delegate.status->title(), "字⌕⚠");

  app.accessibility.setTrusted(true);
  app.scheduler.advance(0.75);
  EXPECT_EQ(delegate.status->title(), "字⌕");
  EXPECT_EQ(delegate.status->toolTip(), "Typeloom · FCP");
  EXPECT_EQ(delegate.permissionStatusItem->text(), "✓ 辅助功能权限已开启（FCP 运行中）");
  EXPECT_FALSE(delegate.openAccessibilityItem->isVisible());

  app.accessibility.setTrusted(false);
  app.scheduler.advance(0.75);
  EXPECT_EQ(delegate.status->title(), "字⌕⚠");
  EXPECT_EQ(delegate.permissionStatusItem->text(), "⚠ 未授予辅助功能权限");
  EXPECT_TRUE(delegate.openAccessibilityItem->isVisible());
}

TEST(Permission, TheButtonIsRelabelledOnlyOnAChangeOrWhenTheMenuOpens) {
  AppHarness app;
  AppDelegate& delegate = app.launch();
  delegate.status->setTitle("stale");
  delegate.refreshPermissionStatus(false);
  EXPECT_EQ(delegate.status->title(), "stale");
  delegate.statusMenu->popup(QPoint(0, 0));
  delegate.statusMenu->hide();
  EXPECT_EQ(delegate.status->title(), "字⌕");
}

TEST(SetupGuide, WithThePermissionHasOneButtonThatDoesNothingMore) {
  AppHarness app;
  AppDelegate& delegate = app.launch();
  delegate.showSetup();
  ASSERT_EQ(app.alerts.shown().size(), 1u);
  const platform::Alert& guide = app.alerts.shown()[0];
  EXPECT_EQ(guide.messageText, "Typeloom");
  EXPECT_EQ(guide.informativeText, "当前状态：已授予辅助功能权限，可正常使用。" + kGuide + kShortcutMention);
  EXPECT_EQ(guide.buttons, std::vector<std::string>{"知道了"});
  EXPECT_TRUE(app.workspace.openedURLs().empty());
  EXPECT_EQ(app.accessibility.promptCount(), 0);
}

TEST(SetupGuide, WithoutThePermissionItsFirstButtonAsksForItAndOpensTheSettings) {
  AppHarness app;
  app.accessibility.setTrusted(false);
  app.alerts.answerNext(0);
  app.launch();
  ASSERT_EQ(app.alerts.shown().size(), 1u);
  EXPECT_EQ(app.alerts.shown()[0].informativeText,
            "当前状态：尚未授予辅助功能权限，请先在系统设置中勾选“Typeloom”。" + kGuide + kShortcutMention);
  EXPECT_EQ(app.accessibility.promptCount(), 1);
  EXPECT_EQ(app.workspace.openedURLs(), std::vector<std::string>{kSettingsURL});
}

TEST(SetupGuide, DecidesByThePermissionAsItWasWhenTheGuideOpened) {
  AppHarness app;
  AppDelegate& delegate = app.launch();
  app.accessibility.setTrusted(false);
  app.alerts.answerNext(0, [&] { app.accessibility.setTrusted(true); });
  delegate.showSetup();
  EXPECT_EQ(app.workspace.openedURLs(), std::vector<std::string>{kSettingsURL});
}

TEST(SetupGuide, TheMenuEntryOpensTheSettings) {
  AppHarness app;
  app.accessibility.setTrusted(false);
  app.alerts.answerNext(1);
  AppDelegate& delegate = app.launch();
  delegate.openAccessibilityItem->trigger();
  EXPECT_EQ(app.workspace.openedURLs(), std::vector<std::string>{kSettingsURL});
}

}  // namespace
}  // namespace serifane::testing
