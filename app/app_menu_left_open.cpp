// Final Cut Pro's font menu is never left open by Serifane: a cancel that Final Cut Pro did not
// answer (it was busy) is sent again once it answers, at the next tracking passes, for as long as
// that menu may still be open, and never while an opening or application has the menu to itself.

#include "app/app.h"

namespace serifane {

namespace {

// A press that showed no menu may still open one, when Final Cut Pro gets to it late. A menu that
// opens within this long of the end of the opening or application is closed too; one that opens
// later is the user's own, who had the message to dismiss first.
constexpr double kLateMenuWindow = 1.0;

}  // namespace

void AppDelegate::closeMenuAndFinish(const fcp::FontTarget& popup, const std::string& message, MenuAtTheEnd menu) {
  const auto finish = [popup, message](AppDelegate& self) {
    self.finishError(message);
    // A menu that opened while the message was up is closed once it is dismissed.
    self.closeMenuLeftOpen();
  };
  if (menu == MenuAtTheEnd::unreachable) {
    menuPressedOpen_.reset();
    menuLeftOpen_ = MenuLeftOpen{popup};
    finish(*this);
    return;
  }
  askFinalCut([popup, &clock = context_.clock] { return fcp::cancelFontMenu(popup, clock); },
              [popup, menu, finish](AppDelegate& self, bool closed) {
                self.menuCancelled(popup, closed);
                if (menu == MenuAtTheEnd::mayOpenLate) {
                  self.menuLeftOpen_ = MenuLeftOpen{popup, self.context_.clock.uptime() + kLateMenuWindow};
                }
                finish(self);
              });
}

void AppDelegate::menuCancelled(const fcp::FontTarget& popup, bool closed) {
  menuPressedOpen_.reset();
  if (!closed) {
    menuLeftOpen_ = MenuLeftOpen{popup};
  } else if (menuLeftOpen_ && context_.accessibility.isEqual(menuLeftOpen_->popup.element(), popup.element())) {
    menuLeftOpen_.reset();
  }
}

void AppDelegate::closeMenuLeftOpen() {
  if (!menuLeftOpen_ || busy || closingMenuLeftOpen_) return;
  // A Final Cut Pro that quit took its menu with it.
  if (menuLeftOpen_->popup.app()->isTerminated()) {
    menuLeftOpen_.reset();
    return;
  }
  closingMenuLeftOpen_ = true;
  askFinalCut([popup = menuLeftOpen_->popup, &clock = context_.clock] { return fcp::cancelFontMenu(popup, clock); },
              [](AppDelegate& self, bool closed) {
                self.closingMenuLeftOpen_ = false;
                if (closed && self.menuLeftOpen_ && self.context_.clock.uptime() >= self.menuLeftOpen_->lateUntil) {
                  self.menuLeftOpen_.reset();
                }
              });
}

void AppDelegate::closeMenuAsTheApplicationEnds() {
  // The menu pressed last is the one that may be open: a popup's press closes any other menu.
  std::optional<fcp::FontTarget> popup = menuPressedOpen_;
  if (!popup && menuLeftOpen_) popup = menuLeftOpen_->popup;
  if (!popup || popup->app()->isTerminated()) return;
  // Asked directly, past the requests stopped; on the main thread, which the platform lets end the
  // process only once this returns.
  fcp::cancelFontMenu(fcp::FontTarget(context_.accessibility, popup->app(), popup->element()), context_.clock,
                      fcp::CancelPatience::oneTimeout);
}

}  // namespace serifane
