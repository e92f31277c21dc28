#include "app/app.h"
#include "app/identity.h"
#include "fcp/font_menu.h"
#include "fcp/font_target_search.h"
#include "search/warm_up.h"

namespace serifane {

namespace {

// Final Cut Pro needs a moment in front before its popup answers a press...
constexpr double kActivationDelay = 0.15;
// ...and its menu a moment to open before it can be read; a menu not there yet gets one more
// look after as long again.
constexpr double kMenuOpenDelay = 0.18;

constexpr const char* kNoControlMessage =
    "暂时无法读取字幕字体。如果 FCP 正忙，请稍后重试；并确认已经选中一个字幕，打开文字检查器，让“基本 → 字体”显示出来。";
constexpr const char* kPressFailedMessage = "无法打开 FCP 的字体菜单，请关闭其他对话框后重试。";
constexpr const char* kEmptyMenuMessage = "未读到字体列表，请重新打开文字检查器后重试。";

}  // namespace

void AppDelegate::openSearch() {
  if (busy) return;
  if (!context_.accessibility.isProcessTrusted()) {
    refreshPermissionStatus(true);
    showSetup();
    return;
  }
  if (panel && panel->isVisible()) {
    bringPanelToFront();
    return;
  }
  busy = true;
  // The places of the last menu read belong to the list the panel showed until now.
  menuPlaces_.forget();
  orderOverlayOut();
  // On the tracking queue, so it never overlaps a tracking search and the main queue never waits.
  trackingQueue->async([bridge = bridge(), &scheduler = context_.scheduler, found = std::weak_ptr<AppDelegate*>(self_)] {
    std::optional<fcp::FontTarget> target = fcp::fontTarget(bridge);
    scheduler.async([found, target = std::move(target)] {
      if (auto self = found.lock()) (*self)->openingFoundTarget(target);
    });
    // The search core's text services are set up here, while the opening waits for Final Cut
    // Pro, rather than at launch: the first opening's list build then finds them ready.
    warmUpSearch();
  });
}

void AppDelegate::openingFoundTarget(std::optional<fcp::FontTarget> target) {
  if (!target) {
    finishError(kNoControlMessage);
    return;
  }
  capturedTarget = target->element();
  target->app()->activate();
  context_.scheduler.asyncAfter(kActivationDelay, weakly([element = target->element()](AppDelegate& self) {
                                  self.openingPressMenu(element);
                                }));
}

void AppDelegate::openingPressMenu(const platform::AXElementRef& element) {
  // The user went elsewhere meanwhile, or another title was selected: end without a word.
  if (!isFinalCutFrontmost()) {
    busy = false;
    return;
  }
  const auto target = fcp::fontTarget(bridge());
  if (!target || !context_.accessibility.isEqual(target->element(), element)) {
    busy = false;
    return;
  }
  // A press that reports failure may still have opened the menu (Final Cut Pro answered too late),
  // and one left open would stand over Final Cut Pro: the menu itself tells what happened.
  const platform::AXError pressed = context_.accessibility.performAction(target->element(), "AXPress");
  context_.scheduler.asyncAfter(kMenuOpenDelay, weakly([target = *target, pressed](AppDelegate& self) {
                                  self.openingReadMenu(target, pressed, false);
                                }));
}

void AppDelegate::openingReadMenu(const fcp::FontTarget& target, platform::AXError pressed, bool lookedBefore) {
  const auto entries = fcp::menuEntries(target);
  std::vector<std::string> titles;
  titles.reserve(entries.size());
  for (const auto& entry : entries) titles.push_back(entry.title);
  if (titles.empty() && !lookedBefore) {
    context_.scheduler.asyncAfter(kMenuOpenDelay, weakly([target, pressed](AppDelegate& self) {
                                    self.openingReadMenu(target, pressed, true);
                                  }));
    return;
  }
  // Closed before anything else, whatever was read.
  fcp::cancelFontMenu(target);
  if (titles.empty()) {
    finishError(pressed == platform::AXError::success ? kEmptyMenuMessage : kPressFailedMessage);
    // A menu that opened even later, while the message was up, is closed once it is dismissed.
    fcp::cancelFontMenu(target);
    return;
  }
  items = menuFontList_.listFor(titles, itemCache, fontNames_);
  menuPlaces_.remember(target.element(), entries);
  busy = false;
  search->clear();
  filter();
  hint->setText(QStringLiteral("当前：") + QString::fromStdString(target.name()));
  positionPanel(target.rect());
  bringPanelToFront();
}

void AppDelegate::bringPanelToFront() {
  context_.application.activateIgnoringOtherApps();
  // A panel the window system minimised would be shown minimised again, out of sight.
  panel->setWindowState(panel->windowState() & ~Qt::WindowMinimized);
  panel->show();
  panel->raise();
  panel->activateWindow();
  search->setFocus();
}

void AppDelegate::closeSearch() {
  if (panel) panel->hide();
  const auto running = context_.workspace.runningApplications(fcp::kFinalCutProBundleIdentifier);
  if (!running.empty()) running.front()->activate();
  track();
}

void AppDelegate::showMessage(const std::string& text) {
  platform::Alert alert;
  alert.messageText = std::string(kDisplayName);
  alert.informativeText = text;
  alert.buttons = {"知道了"};
  context_.application.activateIgnoringOtherApps();
  context_.alerts.runModal(alert);
}

void AppDelegate::finishError(const std::string& text) {
  busy = false;
  showMessage(text);
}

}  // namespace serifane
