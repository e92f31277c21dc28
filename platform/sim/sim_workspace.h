#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/scheduler.h"
#include "platform/workspace.h"
#include "platform/workspace_observers.h"

namespace serifane::sim {

class SimWorkspace;

// A simulated process with a bundle identifier.
class SimApplication final : public platform::RunningApplication {
 public:
  SimApplication(SimWorkspace& workspace, platform::ProcessId pid, std::optional<std::string> bundleIdentifier,
                 std::vector<std::string> arguments);

  platform::ProcessId processIdentifier() const override { return pid_; }
  std::optional<std::string> bundleIdentifier() const override { return bundleIdentifier_; }
  bool isTerminated() const override;
  bool activate() override;
  bool terminate() override;

  const std::vector<std::string>& arguments() const { return arguments_; }
  // How many quit requests reached this process.
  int terminateRequests() const;
  // A process that ignores quit requests keeps running when asked to quit.
  void setIgnoresQuitRequests(bool ignores);
  // Asked to come forward, the process takes this long to do so.
  void setActivationDelay(double seconds);
  // Asked to come forward, the process stays where it is.
  void setRefusesActivation(bool refuses);

 private:
  friend class SimWorkspace;
  SimWorkspace& workspace_;
  const platform::ProcessId pid_;
  const std::optional<std::string> bundleIdentifier_;
  const std::vector<std::string> arguments_;
  // Guarded by the workspace's mutex.
  bool terminated_ = false;
  // Ended, while it still reads as running (SimWorkspace::setReadsEndsLate).
  bool ending_ = false;
  bool ignoresQuit_ = false;
  int terminateRequests_ = 0;
  double activationDelay_ = 0;
  bool refusesActivation_ = false;
};
using SimApplicationRef = std::shared_ptr<SimApplication>;

// The simulated workspace: processes, the frontmost application, installed application bundles,
// launching them, and the notifications, delivered on the scheduler's main queue. Thread-safe.
// It must outlive every SimApplication use.
class SimWorkspace final : public platform::Workspace {
 public:
  explicit SimWorkspace(platform::Scheduler& scheduler);

  // platform::Workspace
  std::vector<platform::RunningApplicationRef> runningApplications(std::string_view bundleIdentifier) const override;
  platform::RunningApplicationRef frontmostApplication() const override;
  std::optional<std::string> bundleIdentifierOfBundle(const std::string& bundlePath) const override;
  bool fileExists(const std::string& path) const override;
  void openApplication(const std::string& bundlePath, const platform::OpenConfiguration& configuration,
                       platform::OpenCompletion completion) override;
  bool openURL(const std::string& url) override;
  platform::ObserverId addObserver(platform::WorkspaceEvent event, platform::WorkspaceObserver observer) override;
  void removeObserver(platform::ObserverId id) override;

  // Processes. A started process is listed and announced as launched; it does not come forward.
  SimApplicationRef startApplication(std::optional<std::string> bundleIdentifier,
                                     std::vector<std::string> arguments = {});
  // A process under the identifier of one that has ended, as a system gives identifiers out again
  // once they wrap around. Nothing unless an ended process had the identifier and no running one
  // has it.
  SimApplicationRef startApplicationReusing(platform::ProcessId pid, std::optional<std::string> bundleIdentifier,
                                            std::vector<std::string> arguments = {});
  // The process ends (a quit or a crash): it is announced as terminated and, unless ended
  // processes stay listed, no longer listed.
  void endApplication(const SimApplicationRef& application);
  // The Mac's list of running applications may still hold one that has just quit, marked
  // terminated: while this is set, ended processes stay listed.
  void setListsTerminatedApplications(bool lists);
  // The Mac's running applications keep what they said until the next turn of the main run loop,
  // so the handlers of a termination may still find the process listed and running: while this
  // is set, a process that ends reads so until its termination has been announced, and as
  // terminated from then on.
  void setReadsEndsLate(bool late);
  // Makes an application frontmost, announcing the deactivation and the activation.
  bool bringToFront(const SimApplicationRef& application);
  // No application in front (for example the desktop was clicked).
  void clearFrontmost();
  // The applications started so far, terminated ones included, in start order.
  std::vector<SimApplicationRef> allApplications() const;

  // Application bundles. A bundle path exists once installed; its identifier is nullopt when its
  // Info.plist cannot be read.
  void installBundle(const std::string& path, std::optional<std::string> bundleIdentifier);
  void removeBundle(const std::string& path);

  // Launching. Each openApplication request is recorded; it completes after the launch delay with a
  // new process of the bundle, or with an error while failures are queued or the bundle is missing.
  struct OpenRequest {
    std::string bundlePath;
    platform::OpenConfiguration configuration;
  };
  std::vector<OpenRequest> openRequests() const;
  void setLaunchDelay(double seconds);
  void failNextLaunches(int count, std::string description);

  std::vector<std::string> openedURLs() const;

  // Notifications without a process.
  void postWake();
  void postActiveSpaceChange();

 private:
  friend class SimApplication;

  SimApplicationRef start(platform::ProcessId pid, std::optional<std::string> bundleIdentifier,
                          std::vector<std::string> arguments);
  void post(platform::WorkspaceEvent event, platform::RunningApplicationRef application);
  bool activate(SimApplication& application);
  bool requestQuit(SimApplication& application);
  SimApplicationRef find(const SimApplication& application) const;
  void endLocked(const SimApplicationRef& application, std::vector<platform::WorkspaceNotification>& out);
  void deliver(std::vector<platform::WorkspaceNotification> notifications);

  platform::Scheduler& scheduler_;
  mutable std::recursive_mutex mutex_;
  std::vector<SimApplicationRef> applications_;
  SimApplicationRef frontmost_;
  platform::ProcessId nextPid_ = 501;
  bool listsTerminated_ = false;
  bool readsEndsLate_ = false;
  std::map<std::string, std::optional<std::string>> bundles_;
  std::vector<OpenRequest> openRequests_;
  std::vector<std::string> openedURLs_;
  double launchDelay_ = 0.3;
  int failuresLeft_ = 0;
  std::string failureDescription_;
  const std::shared_ptr<platform::WorkspaceObservers> observers_;
};

}  // namespace serifane::sim
