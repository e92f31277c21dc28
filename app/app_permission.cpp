#include "app/app.h"
#include "app/identity.h"

namespace serifane {

namespace {

const std::string kDisplay{kDisplayName};
const std::string kGuideText =
    "\n\n在 FCP 中选中字幕，展开文字检查器的“基本”，字体旁会出现“搜索”。支持中文名、拼音、首字母及空格分词搜索，"
    "单击结果即应用。\n\n也可从菜单栏“字⌕”打开搜索或查看权限状态。所有搜索均在本机完成。";
constexpr const char* kAccessibilitySettingsURL =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";

}  // namespace

void AppDelegate::refreshPermissionStatus(bool force) {
  const bool trusted = context_.accessibility.isProcessTrusted();
  if (force || lastTrustedState != trusted) {
    lastTrustedState = trusted;
    if (status) {
      status->setTitle(trusted ? QStringLiteral("字⌕") : QStringLiteral("字⌕⚠"));
      status->setToolTip(QString::fromStdString(trusted ? kDisplay + " · FCP"
                                                        : kDisplay + " · 未授予辅助功能权限（点击打开设置）"));
    }
  }
  if (permissionStatusItem != nullptr) {
    QString title;
    if (!trusted) {
      title = QStringLiteral("⚠ 未授予辅助功能权限");
    } else if (hasActiveTarget) {
      title = QStringLiteral("✓ 辅助功能权限已开启（已连接 FCP 字体）");
    } else if (isFinalCutRunning()) {
      title = QStringLiteral("✓ 辅助功能权限已开启（FCP 运行中）");
    } else {
      title = QStringLiteral("✓ 辅助功能权限已开启（等待 FCP）");
    }
    permissionStatusItem->setText(title);
  }
  if (openAccessibilityItem != nullptr) openAccessibilityItem->setVisible(!trusted);
}

void AppDelegate::menuWillOpen() { refreshPermissionStatus(true); }

void AppDelegate::showSetup() {
  // Sampled once: the answer is acted on as the guide described it, even if the permission
  // changed while it was open.
  const bool trusted = context_.accessibility.isProcessTrusted();
  platform::Alert alert;
  alert.messageText = kDisplay;
  alert.informativeText = (trusted ? std::string("当前状态：已授予辅助功能权限，可正常使用。")
                                   : "当前状态：尚未授予辅助功能权限，请先在系统设置中勾选“" + kDisplay + "”。") +
                          kGuideText + shortcutGuideText();
  alert.buttons = trusted ? std::vector<std::string>{"知道了"} : std::vector<std::string>{"打开辅助功能设置", "稍后"};
  context_.application.activateIgnoringOtherApps();
  const int answer = context_.alerts.runModal(alert);
  if (answer == platform::kAlertFirstButtonReturn && !trusted) openAccessibilitySettings();
}

void AppDelegate::openAccessibilitySettings() {
  context_.accessibility.isProcessTrustedWithOptions(true);
  context_.workspace.openURL(kAccessibilitySettingsURL);
}

}  // namespace serifane
