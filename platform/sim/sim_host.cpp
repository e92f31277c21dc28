#include "platform/sim/sim_host.h"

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
    // A new process starts with its menus closed.
    tree_.closeAllMenus();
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

void SimHost::notifyChanged() {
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

void SimHost::setBusy(bool busy) {
  std::lock_guard lock(mutex_);
  busy_ = busy;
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

bool SimHost::replaceElement(std::string_view key) {
  return withNode(key, [&](NodeId id) { return tree_.replace(id); });
}

std::string SimHost::shownValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto id = tree_.find(key);
  return id ? tree_.textValue(*id) : std::string();
}

bool SimHost::setShownValue(std::string value, std::string_view key) {
  return withNode(key, [&](NodeId id) { tree_.setTextValue(id, std::move(value)); });
}

bool SimHost::isMenuOpen(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto id = tree_.find(key);
  return id && tree_.isMenuOpen(*id);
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

void SimHost::injectFault(Fault fault) {
  std::lock_guard lock(mutex_);
  if (fault.times != 0) faults_.push_back(std::move(fault));
}

void SimHost::clearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

HostNode SimHost::snapshot() const {
  std::lock_guard lock(mutex_);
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

AXCopyResult SimHost::copyAttributeValue(const SimElement& element, std::string_view attribute) {
  return serve(element, attribute, false);
}

AXError SimHost::performAction(const SimElement& element, std::string_view action) {
  const AXError result = serve(element, action, true).error;
  if (result == AXError::success) notifyChanged();
  return result;
}

AXCopyResult SimHost::serve(const SimElement& element, std::string_view name, bool isAction) {
  AXCopyResult answer;
  double cost = 0;
  {
    std::unique_lock lock(mutex_);
    std::string context;
    if (context_) {
      // Outside the lock: the context function may take locks of its own.
      const auto contextOf = context_;
      lock.unlock();
      context = contextOf();
      lock.lock();
    }
    ++requestCount_;
    const float timeout = element.messagingTimeout();
    const double patience = timeout > 0 ? timeout : kSystemMessagingTimeout;
    std::string role;
    if (!application_ || application_->isTerminated() || application_->processIdentifier() != element.pid()) {
      answer = {AXError::cannotComplete, std::nullopt};
    } else if (busy_ || requestCost_ > patience) {
      // No answer comes: the request waits out its timeout.
      answer = {AXError::cannotComplete, std::nullopt};
      cost = patience;
    } else {
      cost = requestCost_;
      const auto liveRole = tree_.liveRole(element.node());
      if (liveRole) role = *liveRole;
      if (!liveRole) {
        answer = {AXError::invalidUIElement, std::nullopt};
      } else if (auto fault = takeFault(role, element, name, isAction)) {
        answer = std::move(*fault);
      } else if (isAction) {
        answer = {tree_.act(element.node(), name), std::nullopt};
      } else {
        answer = tree_.read(element.node(), name, element.pid());
      }
    }
    if (recording_) {
      recorded_.push_back({std::move(role), std::string(name), isAction, timeout, answer.error,
                           std::this_thread::get_id(), std::move(context)});
    }
  }
  clock_.advance(cost);
  return answer;
}

std::optional<AXCopyResult> SimHost::takeFault(const std::string& role, const SimElement& element,
                                               std::string_view request, bool isAction) {
  for (auto fault = faults_.begin(); fault != faults_.end(); ++fault) {
    if (!fault->role.empty() && fault->role != role) continue;
    if (!fault->request.empty() && fault->request != request) continue;
    AXCopyResult answer{fault->error, std::nullopt};
    if (fault->deliversValueAnyway && !isAction) answer.value = tree_.read(element.node(), request, element.pid()).value;
    if (fault->times > 0 && --fault->times == 0) faults_.erase(fault);
    return answer;
  }
  return std::nullopt;
}

}  // namespace serifane::sim
