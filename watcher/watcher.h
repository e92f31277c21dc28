#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scheduler.h"
#include "platform/workspace.h"
#include "watcher/watcher_options.h"

namespace serifane::watcher {

// Receives each text the watcher writes to standard error, line feed included.
using ErrorWriter = std::function<void(std::string_view text)>;

// Keeps the Typeloom application running exactly while the host runs: a new host process gets
// the application launched in the background with "--follow-fcp" (at most three requests per host
// process), and when the last host process has gone every running copy is asked to quit. An
// application the user quit while the host runs is not relaunched, and one the user started
// alone is left alone until a host, having run, quits.
//
// Everything runs on the scheduler's main queue; the workspace and the scheduler must outlive it.
class Watcher final {
 public:
  // The application's own bundle identifier, for a helper bundle that cannot be read.
  static constexpr std::string_view kBuiltInHelperID = SERIFANE_APP_BUNDLE_ID;
  static constexpr std::string_view kFollowHostArgument = "--follow-fcp";
  static constexpr std::string_view kLaunchFailedPrefix = "Typeloom launch failed: ";
  // Polling backs up the notifications: a host started or ended without one is noticed within
  // a second, and the tolerance lets the system batch the wake-ups.
  static constexpr double kReconcileInterval = 1.0;
  static constexpr double kReconcileTolerance = 0.25;
  static constexpr int kLaunchAttemptsPerHost = 3;

  // Reads the helper bundle's identifier once, here.
  Watcher(platform::Workspace& workspace, platform::Scheduler& scheduler, const WatcherOptions& options,
          ErrorWriter writeError);
  ~Watcher();
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;

  // Registers the launch, terminate and wake observers and the timer, then reconciles at once.
  void start();

 private:
  void reconcile();
  void launchFinished(const std::optional<platform::LaunchError>& error,
                      const std::set<platform::ProcessId>& newIdentifiers);
  void terminateHelper();
  std::vector<platform::RunningApplicationRef> running(std::string_view bundleIdentifier) const;
  // The identifiers of the running host processes. What was done for a process that has ended is
  // forgotten here, even when a new process already runs under its identifier.
  std::set<platform::ProcessId> followHosts();

  platform::Workspace& workspace_;
  platform::Scheduler& scheduler_;
  const std::string hostID_;
  const std::string helperPath_;
  const std::string helperID_;
  const ErrorWriter writeError_;

  // The host process seen under each identifier: the system gives identifiers out again, so an
  // identifier alone does not tell a new process from the one served before.
  std::map<platform::ProcessId, platform::RunningApplicationRef> hostProcesses_;
  // Host processes already served: the application was launched for them or found running.
  std::set<platform::ProcessId> launchedFor_;
  // Launch requests made for each host process.
  std::map<platform::ProcessId, int> launchAttempts_;
  bool hostWasRunning_ = false;
  // A launch request is in flight; no other starts meanwhile.
  bool launching_ = false;

  std::vector<platform::ObserverId> observers_;
  std::unique_ptr<platform::RepeatingTimer> timer_;
  // Launch completions hold this weakly: one that arrives after the watcher is gone does nothing.
  std::shared_ptr<Watcher*> self_;
};

}  // namespace serifane::watcher
