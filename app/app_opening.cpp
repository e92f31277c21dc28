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
constexpr const char* kUnfinishedMenuMessage = "未能读完 FCP 的字体列表：FCP 正忙或菜单已关闭，请稍后重试。";

// The popup once its menu was read whole: whether the menu closed, the family it shows, its frame.
struct PopupOnceRead {
  bool menuClosed;
  std::string shown;
  std::optional<geometry::Rect> rect;
};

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
  // A menu left open by an earlier opening or application is closed before the popup is pressed again.
  closeMenuLeftOpen();
  busy = true;
  // The places of the last menu read belong to the list the panel showed until now.
  menuPlaces_.forget();
  orderOverlayOut();
  askFinalCut([bridge = bridge()] { return fcp::fontTarget(bridge); },
              [](AppDelegate& self, std::optional<fcp::FontTarget> target) { self.openingFoundTarget(target); });
  // The search core's text services are set up here, while the opening waits for Final Cut Pro,
  // rather than at launch: the first opening's list build then finds them ready.
  trackingQueue->async(warmUpSearch);
}

void AppDelegate::openingFoundTarget(std::optional<fcp::FontTarget> target) {
  if (!target) {
    finishError(kNoControlMessage);
    return;
  }
  capturedTarget = target->element();
  target->app()->activate();
  context_.scheduler.asyncAfter(kActivationDelay, weakly([found = *target](AppDelegate& self) {
                                  self.openingPressMenu(found);
                                }));
}

void AppDelegate::openingPressMenu(const fcp::FontTarget& found) {
  // The user went elsewhere meanwhile: end without a word.
  if (!isFinalCutFrontmost()) {
    busy = false;
    return;
  }
  menuPressedOpen_ = found;
  askFinalCut([bridge = bridge(), element = found.element()] { return pressIfStillCaptured(bridge, element); },
              [](AppDelegate& self, std::optional<fcp::FontTarget> target) { self.openingPressed(target); });
}

void AppDelegate::openingPressed(std::optional<fcp::FontTarget> target) {
  // Another title was selected meanwhile, or none is: end without a word.
  if (!target) {
    menuPressedOpen_.reset();
    busy = false;
    return;
  }
  context_.scheduler.asyncAfter(kMenuOpenDelay, weakly([target = *target](AppDelegate& self) {
                                  self.openingReadMenu(target, false);
                                }));
}

void AppDelegate::openingReadMenu(const fcp::FontTarget& target, bool lookedBefore) {
  askFinalCut([target, &clock = context_.clock] { return fcp::menuEntries(target, clock); },
              [target, lookedBefore](AppDelegate& self, fcp::MenuRead read) {
                self.openingMenuRead(target, std::move(read), lookedBefore);
              });
}

void AppDelegate::openingMenuRead(const fcp::FontTarget& target, fcp::MenuRead read, bool lookedBefore) {
  const MenuOutcome outcome = outcomeOf(read);
  if ((outcome == MenuOutcome::notShown || outcome == MenuOutcome::empty) && !lookedBefore) {
    context_.scheduler.asyncAfter(kMenuOpenDelay, weakly([target](AppDelegate& self) {
                                    self.openingReadMenu(target, true);
                                  }));
    return;
  }
  switch (outcome) {
    case MenuOutcome::listed:
      break;
    // Which message is told by what the menu showed, not by what the press answered: Final Cut Pro
    // usually answers a popup's press only once its menu closes, after the timeout.
    case MenuOutcome::notShown:
      closeMenuAndFinish(target, kPressFailedMessage, MenuAtTheEnd::mayOpenLate);
      return;
    case MenuOutcome::empty:
      closeMenuAndFinish(target, kEmptyMenuMessage, MenuAtTheEnd::shown);
      return;
    case MenuOutcome::unfinished:
      closeMenuAndFinish(target, kUnfinishedMenuMessage,
                         read.end == fcp::ReadEnd::unanswered ? MenuAtTheEnd::unreachable : MenuAtTheEnd::shown);
      return;
  }
  // Closed before the list is shown; what the panel tells of the popup is read meanwhile.
  askFinalCut(
      [target, &clock = context_.clock] {
        const bool closed = fcp::cancelFontMenu(target, clock);
        return PopupOnceRead{closed, target.name(), target.rect()};
      },
      [target, read = std::move(read)](AppDelegate& self, PopupOnceRead popup) {
        self.menuCancelled(target, popup.menuClosed);
        self.openingShowList(target, read, popup.shown, popup.rect);
      });
}

void AppDelegate::openingShowList(const fcp::FontTarget& target, const fcp::MenuRead& read, const std::string& shown,
                                  std::optional<geometry::Rect> rect) {
  std::vector<std::string> titles;
  titles.reserve(read.entries.size());
  for (const auto& entry : read.entries) titles.push_back(entry.title);
  items = menuFontList_.listFor(titles, itemCache, fontNames_);
  menuPlaces_.remember(target.element(), read.entries);
  busy = false;
  search->clear();
  filter();
  hint->setText(QStringLiteral("当前：") + QString::fromStdString(shown));
  positionPanel(rect);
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
