#pragma once

#include <memory>

#include "platform/linux/process_bundles.h"
#include "platform/linux/process_exit_monitor.h"
#include "platform/workspace_observers.h"
#include "platform/scheduler.h"
#include "platform/workspace.h"

namespace serifane::linuxos {

// The real workspace on Linux, over application bundles in the macOS layout (see AppBundle).
// The running applications with a bundle identifier are the live processes whose executable lies
// in a bundle with that identifier; each process is read once (see ProcessBundles). Launching runs the bundle's executable with the arguments,
// without a shell; the quit request is SIGTERM. Launches made here and the end of every process
// listed or launched here are announced; other launches, activation and wake from sleep are not,
// so users of this workspace poll as well. There is no frontmost application and no URL opener.
//
// Thread-safe; observers are called on the scheduler's main queue, which must outlive this.
class LinuxWorkspace final : public platform::Workspace {
 public:
  explicit LinuxWorkspace(platform::Scheduler& scheduler);

  std::vector<platform::RunningApplicationRef> runningApplications(std::string_view bundleIdentifier) const override;
  platform::RunningApplicationRef frontmostApplication() const override;
  std::optional<std::string> bundleIdentifierOfBundle(const std::string& bundlePath) const override;
  bool fileExists(const std::string& path) const override;
  // The completion runs on the main queue.
  void openApplication(const std::string& bundlePath, const platform::OpenConfiguration& configuration,
                       platform::OpenCompletion completion) override;
  bool openURL(const std::string& url) override;
  platform::ObserverId addObserver(platform::WorkspaceEvent event, platform::WorkspaceObserver observer) override;
  void removeObserver(platform::ObserverId id) override;

 private:
  platform::Scheduler& scheduler_;
  const std::shared_ptr<platform::WorkspaceObservers> observers_;
  // Listing remembers the processes it read and starts watching what it finds, so a const query
  // changes both.
  mutable ProcessBundles bundles_;
  mutable ProcessExitMonitor exits_;
};

}  // namespace serifane::linuxos
