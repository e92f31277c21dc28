#pragma once

#include <memory>

#include "platform/scheduler.h"
#include "platform/workspace.h"
#include "platform/workspace_observers.h"

namespace serifane::mac {

// The workspace over NSWorkspace and NSRunningApplication: running applications by bundle
// identifier, the frontmost application, opening application bundles and URLs, and the workspace's
// notifications of launch, termination, activation, deactivation, a change of Space and wake,
// delivered on the scheduler's main queue. Queries are safe from any thread; the object is made
// and destroyed on the main thread, whose run loop delivers the notifications.
class MacWorkspace final : public platform::Workspace {
 public:
  explicit MacWorkspace(platform::Scheduler& scheduler);
  ~MacWorkspace() override;
  MacWorkspace(const MacWorkspace&) = delete;
  MacWorkspace& operator=(const MacWorkspace&) = delete;

  std::vector<platform::RunningApplicationRef> runningApplications(std::string_view bundleIdentifier) const override;
  platform::RunningApplicationRef frontmostApplication() const override;
  std::optional<std::string> bundleIdentifierOfBundle(const std::string& bundlePath) const override;
  bool fileExists(const std::string& path) const override;
  // The completion runs on a thread of the system's choosing.
  void openApplication(const std::string& bundlePath, const platform::OpenConfiguration& configuration,
                       platform::OpenCompletion completion) override;
  bool openURL(const std::string& url) override;
  platform::ObserverId addObserver(platform::WorkspaceEvent event, platform::WorkspaceObserver observer) override;
  void removeObserver(platform::ObserverId id) override;

 private:
  struct Notifications;

  const std::shared_ptr<platform::WorkspaceObservers> observers_;
  const std::unique_ptr<Notifications> notifications_;
};

}  // namespace serifane::mac
