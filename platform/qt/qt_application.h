#pragma once

#include <QObject>

#include "platform/application.h"
#include "platform/qt/quit_requests.h"

namespace serifane::qt {

// The application object over Qt's: the event loop, loss of activation and termination, which
// Qt's own quit requests (QCoreApplication::quit()) reach too. A QApplication must exist. Linux
// has no Dock and no application-wide activation: the activation policy changes nothing, and an
// application becomes active through the window it raises. Launching the application again
// while it runs starts a second copy, so the delegate never hears a reopen request here.
class QtApplication final : public platform::Application {
 public:
  QtApplication();

  void setDelegate(platform::ApplicationDelegate* delegate) override { delegate_ = delegate; }
  void setActivationPolicy(platform::ActivationPolicy) override {}
  void activateIgnoringOtherApps() override {}
  void terminate() override;
  // The window flags say all a Linux window manager understands.
  void setWindowRole(std::uintptr_t, platform::WindowRole) override {}
  void forgetWindow(std::uintptr_t) override {}
  // A window manager's raise restacks without activating anything; hiding is the toolkit's.
  void orderFrontRegardless(std::uintptr_t nativeWindow, platform::ScreenPoint frameTopLeft) override;
  void orderOut(std::uintptr_t) override {}
  // The tray icon draws the status title.
  std::unique_ptr<platform::StatusBarItem> makeStatusBarItem() override { return nullptr; }

  // Tells the delegate that launching finished, from within the event loop, and runs the loop
  // until the application terminates. Returns the loop's exit status.
  int run();

 private:
  QObject context_;
  QuitRequests quitRequests_{[this] { terminate(); }};
  platform::ApplicationDelegate* delegate_ = nullptr;
  bool terminating_ = false;
};

}  // namespace serifane::qt
