#include "watcher/watcher.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace serifane::watcher {

using platform::ProcessId;

Watcher::Watcher(platform::Workspace& workspace, platform::Scheduler& scheduler, const WatcherOptions& options,
                 ErrorWriter writeError)
    : workspace_(workspace),
      scheduler_(scheduler),
      hostID_(options.hostID),
      helperPath_(options.helperPath),
      helperID_(workspace.bundleIdentifierOfBundle(options.helperPath).value_or(std::string(kBuiltInHelperID))),
      writeError_(std::move(writeError)),
      self_(std::make_shared<Watcher*>(this)) {}

Watcher::~Watcher() {
  if (timer_) timer_->invalidate();
  for (auto id : observers_) workspace_.removeObserver(id);
}

void Watcher::start() {
  // Which application a notification is about does not matter: each one simply reconciles.
  for (auto event : {platform::WorkspaceEvent::didLaunchApplication, platform::WorkspaceEvent::didTerminateApplication,
                     platform::WorkspaceEvent::didWake}) {
    observers_.push_back(workspace_.addObserver(event, [this](const platform::WorkspaceNotification&) { reconcile(); }));
  }
  timer_ = scheduler_.scheduleRepeatingTimer(kReconcileInterval, kReconcileTolerance, [this] { reconcile(); });
  reconcile();
}

std::vector<platform::RunningApplicationRef> Watcher::running(std::string_view bundleIdentifier) const {
  auto applications = workspace_.runningApplications(bundleIdentifier);
  std::erase_if(applications, [](const auto& application) { return application->isTerminated(); });
  return applications;
}

std::set<ProcessId> Watcher::followHosts() {
  std::set<ProcessId> identifiers;
  std::map<ProcessId, platform::RunningApplicationRef> seen;
  for (auto& host : running(hostID_)) {
    const ProcessId pid = host->processIdentifier();
    identifiers.insert(pid);
    auto earlier = hostProcesses_.find(pid);
    // The process seen before under this identifier has ended: this one is new.
    if (earlier != hostProcesses_.end() && earlier->second->isTerminated()) {
      launchedFor_.erase(pid);
      launchAttempts_.erase(pid);
      earlier = hostProcesses_.end();
    }
    seen.emplace(pid, earlier != hostProcesses_.end() ? earlier->second : std::move(host));
  }
  hostProcesses_ = std::move(seen);
  // A host process that quit is forgotten, so a new one counts afresh.
  std::erase_if(launchedFor_, [&](ProcessId pid) { return !identifiers.contains(pid); });
  std::erase_if(launchAttempts_, [&](const auto& entry) { return !identifiers.contains(entry.first); });
  return identifiers;
}

void Watcher::reconcile() {
  const auto hosts = followHosts();

  if (hosts.empty()) {
    // Only the change from running to gone asks the application to quit, so one that the user
    // started while no host ran is left alone.
    if (hostWasRunning_) {
      hostWasRunning_ = false;
      terminateHelper();
    }
    return;
  }
  hostWasRunning_ = true;
  if (launching_) return;

  std::set<ProcessId> newIdentifiers;
  std::ranges::set_difference(hosts, launchedFor_, std::inserter(newIdentifiers, newIdentifiers.end()));
  if (newIdentifiers.empty()) return;
  const bool anyAttemptLeft = std::ranges::any_of(newIdentifiers, [&](ProcessId pid) {
    auto attempts = launchAttempts_.find(pid);
    return attempts == launchAttempts_.end() || attempts->second < kLaunchAttemptsPerHost;
  });
  if (!anyAttemptLeft) return;
  // A missing bundle costs no attempt: it is launched as soon as it is in place.
  if (!workspace_.fileExists(helperPath_)) return;
  if (!running(helperID_).empty()) {
    // A running copy serves every current host process, and is not relaunched if the user quits it.
    launchedFor_.insert(hosts.begin(), hosts.end());
    return;
  }

  launching_ = true;
  for (auto pid : newIdentifiers) ++launchAttempts_[pid];
  platform::OpenConfiguration configuration{.activates = false, .arguments = {std::string(kFollowHostArgument)}};
  workspace_.openApplication(
      helperPath_, configuration,
      [&scheduler = scheduler_, self = std::weak_ptr(self_), newIdentifiers](
          const platform::RunningApplicationRef&, std::optional<platform::LaunchError> error) {
        // Called on a thread of the platform's choosing: only the main queue touches the state.
        scheduler.async([self, error = std::move(error), newIdentifiers] {
          if (auto watcher = self.lock()) (*watcher)->launchFinished(error, newIdentifiers);
        });
      });
}

void Watcher::launchFinished(const std::optional<platform::LaunchError>& error,
                             const std::set<ProcessId>& newIdentifiers) {
  launching_ = false;
  if (error) {
    writeError_(std::string(kLaunchFailedPrefix) + error->description + "\n");
  } else {
    launchedFor_.insert(newIdentifiers.begin(), newIdentifiers.end());
  }
  // The host may have quit while the launch was in flight: a copy that started late is asked too.
  if (running(hostID_).empty()) {
    hostWasRunning_ = false;
    terminateHelper();
  }
}

void Watcher::terminateHelper() {
  for (const auto& application : running(helperID_)) application->terminate();
}

}  // namespace serifane::watcher
