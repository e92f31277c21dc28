#include "platform/sim/sim_application_object.h"

#include <utility>

namespace serifane::sim {

SimApplicationObject::SimApplicationObject(SimWorkspace& workspace, std::string bundleIdentifier)
    : workspace_(workspace), process_(workspace.startApplication(std::move(bundleIdentifier))) {
  deactivationObserver_ = workspace_.addObserver(
      platform::WorkspaceEvent::didDeactivateApplication, [this](const platform::WorkspaceNotification& notification) {
        if (notification.application == process_ && !terminated_ && delegate_ != nullptr) {
          delegate_->applicationDidResignActive();
        }
      });
}

SimApplicationObject::~SimApplicationObject() { workspace_.removeObserver(deactivationObserver_); }

void SimApplicationObject::activateIgnoringOtherApps() {
  if (!terminated_) workspace_.bringToFront(process_);
}

void SimApplicationObject::terminate() {
  if (terminated_) return;
  terminated_ = true;
  if (delegate_ != nullptr) delegate_->applicationWillTerminate();
  workspace_.endApplication(process_);
}

void SimApplicationObject::finishLaunching() {
  if (delegate_ != nullptr) delegate_->applicationDidFinishLaunching();
}

bool SimApplicationObject::requestReopen(bool hasVisibleWindows) {
  return delegate_ != nullptr && delegate_->applicationShouldHandleReopen(hasVisibleWindows);
}

}  // namespace serifane::sim
