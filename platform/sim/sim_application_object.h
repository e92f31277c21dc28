#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/application.h"
#include "platform/sim/sim_workspace.h"

namespace serifane::sim {

// The application object of the program under test, as a process of the simulated workspace:
// activating it brings that process to the front (so the application in front before it is
// deactivated), another application coming to the front makes it resign, and terminating it
// ends the process after the delegate has heard of it. A test finishes launching and sends
// reopen requests itself. Window roles are recorded, and forgotten as the toolkit lets go of a
// native window; the status bar shows icons only, unless a test makes it draw titles as text and
// hold the application's menu as the Mac's does.
class SimApplicationObject final : public platform::Application {
 public:
  SimApplicationObject(SimWorkspace& workspace, std::string bundleIdentifier);
  ~SimApplicationObject() override;
  SimApplicationObject(const SimApplicationObject&) = delete;
  SimApplicationObject& operator=(const SimApplicationObject&) = delete;

  void setDelegate(platform::ApplicationDelegate* delegate) override { delegate_ = delegate; }
  void setActivationPolicy(platform::ActivationPolicy policy) override { policy_ = policy; }
  void activateIgnoringOtherApps() override;
  void terminate() override;
  void setWindowRole(std::uintptr_t nativeWindow, platform::WindowRole role) override;
  void forgetWindow(std::uintptr_t nativeWindow) override;
  void orderFrontRegardless(std::uintptr_t nativeWindow, platform::ScreenPoint frameTopLeft) override;
  void orderOut(std::uintptr_t nativeWindow) override;
  std::unique_ptr<platform::StatusBarItem> makeStatusBarItem() override;

  void finishLaunching();
  // What the platform answers the user launching the application again.
  bool requestReopen(bool hasVisibleWindows);

  platform::ActivationPolicy activationPolicy() const { return policy_; }
  bool isTerminated() const { return terminated_; }
  std::optional<platform::WindowRole> windowRole(std::uintptr_t nativeWindow) const;
  // The native windows that still have a role.
  std::size_t windowsWithRoles() const { return windowRoles_.size(); }
  // How a window was last ordered: in front at a frame position, or out. Never activates.
  struct WindowOrder {
    bool front = false;
    platform::ScreenPoint frameTopLeft;
    int timesOrderedFront = 0;
  };
  std::optional<WindowOrder> windowOrder(std::uintptr_t nativeWindow) const;

  // A status-bar item with a text title as the application last made it, and the menu it holds.
  struct StatusBarText {
    std::string title;
    std::string toolTip;
    QMenu* menu = nullptr;
  };
  void setStatusBarDrawsText(bool drawsText) { statusBarDrawsText_ = drawsText; }
  // Empty until an item was made, or once it is gone.
  const StatusBarText* statusBarText() const;

 private:
  SimWorkspace& workspace_;
  SimApplicationRef process_;
  platform::ObserverId deactivationObserver_ = 0;
  platform::ApplicationDelegate* delegate_ = nullptr;
  platform::ActivationPolicy policy_ = platform::ActivationPolicy::regular;
  bool terminated_ = false;
  std::map<std::uintptr_t, platform::WindowRole> windowRoles_;
  std::map<std::uintptr_t, WindowOrder> windowOrders_;
  bool statusBarDrawsText_ = false;
  // Shared with the item handed out, which may go before or after this.
  std::weak_ptr<StatusBarText> statusBarText_;
};

}  // namespace serifane::sim
