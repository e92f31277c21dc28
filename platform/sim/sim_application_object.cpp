#include "platform/sim/sim_application_object.h"

#include <utility>

namespace serifane::sim {

namespace {

class SimStatusBarItem final : public platform::StatusBarItem {
 public:
  explicit SimStatusBarItem(std::shared_ptr<SimApplicationObject::StatusBarText> text) : text_(std::move(text)) {}

  void setTitle(const std::string& title) override { text_->title = title; }
  void setToolTip(const std::string& toolTip) override { text_->toolTip = toolTip; }
  void setMenu(QMenu* menu) override { text_->menu = menu; }

 private:
  std::shared_ptr<SimApplicationObject::StatusBarText> text_;
};

}  // namespace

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

void SimApplicationObject::setWindowRole(std::uintptr_t nativeWindow, platform::WindowRole role) {
  windowRoles_[nativeWindow] = role;
}

void SimApplicationObject::forgetWindow(std::uintptr_t nativeWindow) {
  windowRoles_.erase(nativeWindow);
  windowOrders_.erase(nativeWindow);
}

void SimApplicationObject::orderFrontRegardless(std::uintptr_t nativeWindow, platform::ScreenPoint frameTopLeft) {
  WindowOrder& order = windowOrders_[nativeWindow];
  order.front = true;
  order.frameTopLeft = frameTopLeft;
  ++order.timesOrderedFront;
}

void SimApplicationObject::orderOut(std::uintptr_t nativeWindow) { windowOrders_[nativeWindow].front = false; }

std::optional<SimApplicationObject::WindowOrder> SimApplicationObject::windowOrder(std::uintptr_t nativeWindow) const {
  const auto found = windowOrders_.find(nativeWindow);
  return found == windowOrders_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<platform::WindowRole> SimApplicationObject::windowRole(std::uintptr_t nativeWindow) const {
  const auto found = windowRoles_.find(nativeWindow);
  return found == windowRoles_.end() ? std::nullopt : std::optional(found->second);
}

std::unique_ptr<platform::StatusBarItem> SimApplicationObject::makeStatusBarItem() {
  if (!statusBarDrawsText_) return nullptr;
  auto text = std::make_shared<StatusBarText>();
  statusBarText_ = text;
  return std::make_unique<SimStatusBarItem>(std::move(text));
}

const SimApplicationObject::StatusBarText* SimApplicationObject::statusBarText() const {
  return statusBarText_.lock().get();
}

bool SimApplicationObject::requestReopen(bool hasVisibleWindows) {
  return delegate_ != nullptr && delegate_->applicationShouldHandleReopen(hasVisibleWindows);
}

}  // namespace serifane::sim
