#pragma once

#include <QObject>
#include <memory>

#include "platform/application.h"
#include "platform/mac/mac_window_roles.h"
#include "platform/qt/quit_requests.h"

namespace serifane::mac {

// The application object on the Mac: Qt's event loop, with AppKit for what Qt does not offer.
// Activation policy and activation go to NSApp. A reopen request (the user opening the running
// application again) and a quit request (the watcher's, or the system's at log-out) reach the
// delegate through handlers of those Apple events; -[NSApp terminate:] (Qt's own Quit item, which
// the quit entry with Qt's quit role is) through Qt's application delegate and QuitRequests; loss
// of activation through AppKit's notification. The window roles and the status-bar item are AppKit's own. A QApplication must
// exist, made after the switches of macApplicationSwitches() were set; main thread only.
class MacApplication final : public platform::Application {
 public:
  MacApplication();
  ~MacApplication() override;
  MacApplication(const MacApplication&) = delete;
  MacApplication& operator=(const MacApplication&) = delete;

  void setDelegate(platform::ApplicationDelegate* delegate) override { delegate_ = delegate; }
  void setActivationPolicy(platform::ActivationPolicy policy) override;
  void activateIgnoringOtherApps() override;
  void terminate() override;
  void setWindowRole(std::uintptr_t nativeWindow, platform::WindowRole role) override;
  void forgetWindow(std::uintptr_t nativeWindow) override;
  void orderFrontRegardless(std::uintptr_t nativeWindow, platform::ScreenPoint frameTopLeft) override;
  void orderOut(std::uintptr_t nativeWindow) override;
  std::unique_ptr<platform::StatusBarItem> makeStatusBarItem() override;

  // Tells the delegate that launching finished, from within the event loop, and runs the loop
  // until the application terminates. Returns the loop's exit status.
  int run();

 private:
  struct Native;

  void reopenRequested();
  void resignedActive();

  const std::unique_ptr<Native> native_;
  MacWindowRoles windowRoles_;
  QObject context_;
  qt::QuitRequests quitRequests_{[this] { terminate(); }};
  platform::ApplicationDelegate* delegate_ = nullptr;
  bool terminating_ = false;
};

}  // namespace serifane::mac
