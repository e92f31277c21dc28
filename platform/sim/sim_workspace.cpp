#include "platform/sim/sim_workspace.h"

#include <algorithm>
#include <utility>

namespace serifane::sim {

using platform::WorkspaceEvent;
using platform::WorkspaceNotification;

SimApplication::SimApplication(SimWorkspace& workspace, platform::ProcessId pid,
                               std::optional<std::string> bundleIdentifier, std::vector<std::string> arguments)
    : workspace_(workspace),
      pid_(pid),
      bundleIdentifier_(std::move(bundleIdentifier)),
      arguments_(std::move(arguments)) {}

bool SimApplication::isTerminated() const {
  std::lock_guard lock(workspace_.mutex_);
  return terminated_;
}

bool SimApplication::activate() { return workspace_.activate(*this); }

bool SimApplication::terminate() { return workspace_.requestQuit(*this); }

int SimApplication::terminateRequests() const {
  std::lock_guard lock(workspace_.mutex_);
  return terminateRequests_;
}

void SimApplication::setIgnoresQuitRequests(bool ignores) {
  std::lock_guard lock(workspace_.mutex_);
  ignoresQuit_ = ignores;
}

void SimApplication::setActivationDelay(double seconds) {
  std::lock_guard lock(workspace_.mutex_);
  activationDelay_ = seconds;
}

void SimApplication::setRefusesActivation(bool refuses) {
  std::lock_guard lock(workspace_.mutex_);
  refusesActivation_ = refuses;
}

SimWorkspace::SimWorkspace(platform::Scheduler& scheduler)
    : scheduler_(scheduler), observers_(std::make_shared<platform::WorkspaceObservers>(scheduler)) {}

std::vector<platform::RunningApplicationRef> SimWorkspace::runningApplications(
    std::string_view bundleIdentifier) const {
  std::lock_guard lock(mutex_);
  std::vector<platform::RunningApplicationRef> result;
  for (const auto& application : applications_) {
    if ((listsTerminated_ || !application->terminated_) && application->bundleIdentifier_ == bundleIdentifier) {
      result.push_back(application);
    }
  }
  return result;
}

platform::RunningApplicationRef SimWorkspace::frontmostApplication() const {
  std::lock_guard lock(mutex_);
  return frontmost_;
}

std::optional<std::string> SimWorkspace::bundleIdentifierOfBundle(const std::string& bundlePath) const {
  std::lock_guard lock(mutex_);
  auto found = bundles_.find(bundlePath);
  return found == bundles_.end() ? std::nullopt : found->second;
}

bool SimWorkspace::fileExists(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return bundles_.contains(path);
}

void SimWorkspace::openApplication(const std::string& bundlePath, const platform::OpenConfiguration& configuration,
                                   platform::OpenCompletion completion) {
  std::optional<std::string> failure;
  {
    std::lock_guard lock(mutex_);
    openRequests_.push_back({bundlePath, configuration});
    if (failuresLeft_ > 0) {
      --failuresLeft_;
      failure = failureDescription_;
    } else if (!bundles_.contains(bundlePath)) {
      failure = "The application \"" + bundlePath + "\" could not be found.";
    }
  }
  scheduler_.asyncAfter(launchDelay_, [this, bundlePath, configuration, failure, completion = std::move(completion)] {
    if (failure) {
      completion(nullptr, platform::LaunchError{*failure});
      return;
    }
    auto launched = startApplication(bundleIdentifierOfBundle(bundlePath), configuration.arguments);
    if (configuration.activates) bringToFront(launched);
    completion(launched, std::nullopt);
  });
}

bool SimWorkspace::openURL(const std::string& url) {
  std::lock_guard lock(mutex_);
  openedURLs_.push_back(url);
  return true;
}

platform::ObserverId SimWorkspace::addObserver(WorkspaceEvent event, platform::WorkspaceObserver observer) {
  return observers_->add(event, std::move(observer));
}

void SimWorkspace::removeObserver(platform::ObserverId id) { observers_->remove(id); }

SimApplicationRef SimWorkspace::startApplication(std::optional<std::string> bundleIdentifier,
                                                 std::vector<std::string> arguments) {
  platform::ProcessId pid = 0;
  {
    std::lock_guard lock(mutex_);
    pid = nextPid_++;
  }
  return start(pid, std::move(bundleIdentifier), std::move(arguments));
}

SimApplicationRef SimWorkspace::startApplicationReusing(platform::ProcessId pid,
                                                        std::optional<std::string> bundleIdentifier,
                                                        std::vector<std::string> arguments) {
  {
    std::lock_guard lock(mutex_);
    bool ended = false;
    for (const auto& earlier : applications_) {
      if (earlier->pid_ != pid) continue;
      if (!earlier->terminated_) return nullptr;
      ended = true;
    }
    if (!ended) return nullptr;
  }
  return start(pid, std::move(bundleIdentifier), std::move(arguments));
}

SimApplicationRef SimWorkspace::start(platform::ProcessId pid, std::optional<std::string> bundleIdentifier,
                                      std::vector<std::string> arguments) {
  SimApplicationRef application;
  {
    std::lock_guard lock(mutex_);
    application = std::make_shared<SimApplication>(*this, pid, std::move(bundleIdentifier), std::move(arguments));
    applications_.push_back(application);
  }
  deliver({{WorkspaceEvent::didLaunchApplication, application}});
  return application;
}

void SimWorkspace::endApplication(const SimApplicationRef& application) {
  std::vector<WorkspaceNotification> notifications;
  bool readsLate = false;
  {
    std::lock_guard lock(mutex_);
    endLocked(application, notifications);
    readsLate = application && application->ending_;
  }
  deliver(std::move(notifications));
  if (!readsLate) return;
  // After the announcement, which is queued already.
  scheduler_.async([this, application] {
    std::lock_guard lock(mutex_);
    application->ending_ = false;
    application->terminated_ = true;
  });
}

void SimWorkspace::setReadsEndsLate(bool late) {
  std::lock_guard lock(mutex_);
  readsEndsLate_ = late;
}

void SimWorkspace::setListsTerminatedApplications(bool lists) {
  std::lock_guard lock(mutex_);
  listsTerminated_ = lists;
}

void SimWorkspace::endLocked(const SimApplicationRef& application, std::vector<WorkspaceNotification>& out) {
  if (!application || application->terminated_ || application->ending_) return;
  if (readsEndsLate_) {
    application->ending_ = true;
  } else {
    application->terminated_ = true;
  }
  if (frontmost_ == application) {
    frontmost_.reset();
    out.push_back({WorkspaceEvent::didDeactivateApplication, application});
  }
  out.push_back({WorkspaceEvent::didTerminateApplication, application});
}

bool SimWorkspace::bringToFront(const SimApplicationRef& application) {
  std::vector<WorkspaceNotification> notifications;
  {
    std::lock_guard lock(mutex_);
    if (!application || application->terminated_ || application->ending_) return false;
    if (frontmost_ == application) return true;
    if (frontmost_) notifications.push_back({WorkspaceEvent::didDeactivateApplication, frontmost_});
    frontmost_ = application;
    notifications.push_back({WorkspaceEvent::didActivateApplication, application});
  }
  deliver(std::move(notifications));
  return true;
}

void SimWorkspace::clearFrontmost() {
  std::vector<WorkspaceNotification> notifications;
  {
    std::lock_guard lock(mutex_);
    if (!frontmost_) return;
    notifications.push_back({WorkspaceEvent::didDeactivateApplication, frontmost_});
    frontmost_.reset();
  }
  deliver(std::move(notifications));
}

std::vector<SimApplicationRef> SimWorkspace::allApplications() const {
  std::lock_guard lock(mutex_);
  return applications_;
}

void SimWorkspace::installBundle(const std::string& path, std::optional<std::string> bundleIdentifier) {
  std::lock_guard lock(mutex_);
  bundles_[path] = std::move(bundleIdentifier);
}

void SimWorkspace::removeBundle(const std::string& path) {
  std::lock_guard lock(mutex_);
  bundles_.erase(path);
}

std::vector<SimWorkspace::OpenRequest> SimWorkspace::openRequests() const {
  std::lock_guard lock(mutex_);
  return openRequests_;
}

void SimWorkspace::setLaunchDelay(double seconds) {
  std::lock_guard lock(mutex_);
  launchDelay_ = seconds;
}

void SimWorkspace::failNextLaunches(int count, std::string description) {
  std::lock_guard lock(mutex_);
  failuresLeft_ = count;
  failureDescription_ = std::move(description);
}

std::vector<std::string> SimWorkspace::openedURLs() const {
  std::lock_guard lock(mutex_);
  return openedURLs_;
}

void SimWorkspace::postWake() { deliver({{WorkspaceEvent::didWake, nullptr}}); }

void SimWorkspace::postActiveSpaceChange() { deliver({{WorkspaceEvent::activeSpaceDidChange, nullptr}}); }

SimApplicationRef SimWorkspace::find(const SimApplication& application) const {
  for (const auto& candidate : applications_) {
    if (candidate.get() == &application) return candidate;
  }
  return nullptr;
}

bool SimWorkspace::activate(SimApplication& application) {
  SimApplicationRef ref;
  double delay = 0;
  {
    std::lock_guard lock(mutex_);
    if (application.refusesActivation_) return false;
    ref = find(application);
    delay = application.activationDelay_;
  }
  if (delay <= 0) return bringToFront(ref);
  scheduler_.asyncAfter(delay, [this, ref] { bringToFront(ref); });
  return !application.isTerminated();
}

bool SimWorkspace::requestQuit(SimApplication& application) {
  std::lock_guard lock(mutex_);
  if (application.terminated_) return false;
  ++application.terminateRequests_;
  if (!application.ignoresQuit_) {
    // A real application finishes its own termination a moment after the request.
    scheduler_.async([this, ref = find(application)] { endApplication(ref); });
  }
  return true;
}

void SimWorkspace::deliver(std::vector<WorkspaceNotification> notifications) {
  for (auto& notification : notifications) observers_->post(notification.event, std::move(notification.application));
}

}  // namespace serifane::sim
