#include "simhost/sim_host.h"

#include <algorithm>
#include <utility>

namespace serifane::sim {

using platform::AXCopyResult;
using platform::AXError;

SimHost::SimHost(SimWorkspace& workspace, VirtualClock& clock, std::vector<HostNode> windows)
    : workspace_(workspace), clock_(clock), tree_(windows) {}

// --- the process -------------------------------------------------------------------------------

SimApplicationRef SimHost::start() {
  {
    std::lock_guard lock(mutex_);
    if (application_ && !application_->isTerminated()) return application_;
    // A new process starts with its menus closed and nothing of the last one still to come.
    tree_.closeAllMenus();
    dueChanges_.clear();
  }
  auto started = workspace_.startApplication(std::string(kBundleIdentifier));
  {
    std::lock_guard lock(mutex_);
    application_ = started;
  }
  notifyChanged();
  return started;
}

void SimHost::quit() {
  SimApplicationRef ending;
  {
    std::lock_guard lock(mutex_);
    ending = application_;
    tree_.closeAllMenus();
    dueChanges_.clear();
  }
  if (!ending) return;
  workspace_.endApplication(ending);
  notifyChanged();
}

bool SimHost::bringToFront() { return workspace_.bringToFront(application()); }

bool SimHost::isRunning() const {
  std::lock_guard lock(mutex_);
  return application_ && !application_->isTerminated();
}

SimApplicationRef SimHost::application() const {
  std::lock_guard lock(mutex_);
  return application_;
}

// --- conditions --------------------------------------------------------------------------------

template <typename Change>
bool SimHost::withNode(std::string_view key, Change change) {
  bool changed = true;
  {
    std::lock_guard lock(mutex_);
    const auto id = tree_.find(key);
    if (!id) return false;
    if constexpr (std::is_same_v<decltype(change(*id)), bool>) {
      changed = change(*id);
    } else {
      change(*id);
    }
  }
  if (changed) notifyChanged();
  return changed;
}

void SimHost::notifyChanged() const {
  std::vector<std::function<void()>> observers;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, observer] : changeObservers_) observers.push_back(observer);
  }
  for (const auto& observer : observers) observer();
}

SimHost::ChangeObserverId SimHost::addChangeObserver(std::function<void()> observer) {
  std::lock_guard lock(mutex_);
  const auto id = nextChangeObserver_++;
  changeObservers_.emplace(id, std::move(observer));
  return id;
}

void SimHost::removeChangeObserver(ChangeObserverId id) {
  std::lock_guard lock(mutex_);
  changeObservers_.erase(id);
}

void SimHost::setRequestCost(double seconds) {
  std::lock_guard lock(mutex_);
  requestCost_ = std::max(seconds, 0.0);
}

void SimHost::setRequestCostSpread(double seconds) {
  std::lock_guard lock(mutex_);
  requestCostSpread_ = std::max(seconds, 0.0);
}

void SimHost::setRandomSeed(std::uint64_t seed) {
  std::lock_guard lock(mutex_);
  random_.seed(seed);
}

void SimHost::setRealLatency(std::chrono::microseconds latency) {
  std::lock_guard lock(mutex_);
  realLatency_ = latency;
}

void SimHost::setBusy(bool busy) {
  std::lock_guard lock(mutex_);
  busy_ = busy;
}

void SimHost::stallAt(std::size_t requestNumber, double seconds) {
  std::lock_guard lock(mutex_);
  stallsToCome_.emplace(requestNumber != 0 ? requestNumber : requestCount_ + 1, std::max(seconds, 0.0));
}

std::optional<double> SimHost::stallEnd() const {
  std::lock_guard lock(mutex_);
  return stallEnd_;
}

bool SimHost::setScrolledOutOfView(bool scrolledOut, std::string_view key) {
  return withNode(key, [&](NodeId id) { return tree_.setScrolledOutOfView(id, scrolledOut); });
}

bool SimHost::setShown(std::string_view key, bool shown) {
  return withNode(key, [&](NodeId id) { tree_.setShown(id, shown); });
}

bool SimHost::setFrame(std::string_view key, HostFrame frame) {
  return withNode(key, [&](NodeId id) { tree_.setFrame(id, frame); });
}

bool SimHost::setFrameMovingContent(std::string_view key, HostFrame frame) {
  return withNode(key, [&](NodeId id) { tree_.setFrameMovingContent(id, frame); });
}

bool SimHost::scrollBy(std::string_view key, double points) {
  return withNode(key, [&](NodeId id) { return tree_.scrollBy(id, points); });
}

bool SimHost::replaceElement(std::string_view key, double staleFor) {
  const double staleUntil = staleFor > 0 ? clock_.uptime() + staleFor : 0;
  return withNode(key, [&](NodeId id) { return tree_.replace(id, staleUntil); });
}

void SimHost::setReusesIdentities(bool reuses) {
  std::lock_guard lock(mutex_);
  tree_.setReusesIdentities(reuses);
}

std::string SimHost::shownValue(std::string_view key) const {
  std::string value;
  bool changed = false;
  {
    std::lock_guard lock(mutex_);
    changed = makeDueChanges();
    const auto id = tree_.find(key);
    if (id) value = tree_.textValue(*id);
  }
  if (changed) notifyChanged();
  return value;
}

bool SimHost::setShownValue(std::string value, std::string_view key) {
  return withNode(key, [&](NodeId id) { tree_.setTextValue(id, std::move(value)); });
}

bool SimHost::isMenuOpen(std::string_view key) const {
  bool open = false;
  bool changed = false;
  {
    std::lock_guard lock(mutex_);
    changed = makeDueChanges();
    const auto id = tree_.find(key);
    open = id && tree_.isMenuOpen(*id);
  }
  if (changed) notifyChanged();
  return open;
}

bool SimHost::setMenu(std::vector<HostNode> menu, std::string_view key) {
  return withNode(key, [&](NodeId id) { tree_.setMenu(id, std::move(menu)); });
}

void SimHost::setIgnoresSelections(bool ignores) {
  std::lock_guard lock(mutex_);
  tree_.setIgnoresSelections(ignores);
}

void SimHost::setReplacesPopupOnSelection(bool replaces) {
  std::lock_guard lock(mutex_);
  tree_.setReplacesPopupOnSelection(replaces);
}

void SimHost::setMenuDelay(double seconds) {
  std::lock_guard lock(mutex_);
  menuDelay_ = std::max(seconds, 0.0);
}

void SimHost::setAnswersPopupPressWhenMenuCloses(bool answers) {
  std::lock_guard lock(mutex_);
  answersPopupPressWhenMenuCloses_ = answers;
}

void SimHost::setSelectionDelay(double seconds) {
  std::lock_guard lock(mutex_);
  selectionDelay_ = std::max(seconds, 0.0);
}

void SimHost::injectFault(Fault fault) {
  std::lock_guard lock(mutex_);
  faults_.add(std::move(fault));
}

void SimHost::clearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

HostNode SimHost::snapshot() const {
  std::lock_guard lock(mutex_);
  // The snapshot serves the host's views, which hear of changes through the observers; a change
  // made here is theirs to see without being told.
  makeDueChanges();
  return tree_.snapshot();
}

// --- counting ----------------------------------------------------------------------------------

std::size_t SimHost::requestCount() const {
  std::lock_guard lock(mutex_);
  return requestCount_;
}

void SimHost::setRecordsRequests(bool records) {
  std::lock_guard lock(mutex_);
  recording_ = records;
}

std::vector<SimHost::Request> SimHost::recordedRequests() const {
  std::lock_guard lock(mutex_);
  return recorded_;
}

void SimHost::clearRecordedRequests() {
  std::lock_guard lock(mutex_);
  recorded_.clear();
}

void SimHost::setRequestContext(std::function<std::string()> context) {
  std::lock_guard lock(mutex_);
  context_ = std::move(context);
}

// --- requests ----------------------------------------------------------------------------------

bool SimHost::serves(platform::ProcessId pid) const {
  std::lock_guard lock(mutex_);
  return application_ && application_->processIdentifier() == pid;
}

}  // namespace serifane::sim
