#pragma once

#include <string>

#include "platform/application.h"
#include "platform/sim/sim_workspace.h"

namespace serifane::sim {

// The application object of the program under test, as a process of the simulated workspace:
// activating it brings that process to the front (so the application in front before it is
// deactivated), another application coming to the front makes it resign, and terminating it
// ends the process after the delegate has heard of it. A test finishes launching and sends
// reopen requests itself.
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

  void finishLaunching();
  // What the platform answers the user launching the application again.
  bool requestReopen(bool hasVisibleWindows);

  platform::ActivationPolicy activationPolicy() const { return policy_; }
  bool isTerminated() const { return terminated_; }

 private:
  SimWorkspace& workspace_;
  SimApplicationRef process_;
  platform::ObserverId deactivationObserver_ = 0;
  platform::ApplicationDelegate* delegate_ = nullptr;
  platform::ActivationPolicy policy_ = platform::ActivationPolicy::regular;
  bool terminated_ = false;
};

}  // namespace serifane::sim
