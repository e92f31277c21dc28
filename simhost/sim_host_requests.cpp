// How the simulated host answers a request: its cost, its faults, actions that come late, and the
// changes that fall due with the clock.

#include <thread>
#include <utility>

#include "simhost/sim_host.h"

namespace serifane::sim {

using platform::AXCopyResult;
using platform::AXError;

namespace {

// The answer to a request for one name.
AXCopyResult single(platform::AXMultipleCopyResult answer) {
  // A request that failed as a whole has no results, so its own error is passed on; otherwise the
  // error and value of the one name count.
  if (answer.error != AXError::success || answer.results.empty()) return {answer.error, std::nullopt};
  return std::move(answer.results.front());
}

std::string joined(std::span<const std::string_view> names) {
  std::string text;
  for (const auto name : names) text += (text.empty() ? "" : "+") + std::string(name);
  return text;
}

}  // namespace

AXCopyResult SimHost::copyAttributeValue(const SimElement& element, std::string_view attribute) {
  return single(serve(element, {&attribute, 1}, false));
}

platform::AXMultipleCopyResult SimHost::copyMultipleAttributeValues(const SimElement& element,
                                                                    std::span<const std::string_view> attributes) {
  return serve(element, attributes, false);
}

AXError SimHost::performAction(const SimElement& element, std::string_view action) {
  return single(serve(element, {&action, 1}, true)).error;
}

platform::AXMultipleCopyResult SimHost::serve(const SimElement& element, std::span<const std::string_view> names,
                                              bool isAction) {
  platform::AXMultipleCopyResult answered;
  double cost = 0;
  bool changed = false;
  std::chrono::microseconds pause{0};
  {
    std::unique_lock lock(mutex_);
    pause = realLatency_;
    std::string context;
    if (context_) {
      // Outside the lock: the context function may take locks of its own.
      const auto contextOf = context_;
      lock.unlock();
      context = contextOf();
      lock.lock();
    }
    changed = makeDueChanges();
    const std::size_t number = ++requestCount_;
    beginStallAt(number);
    // Where the element is before the request changes anything (a pressed item leaves with its menu).
    const auto popup = recording_ ? tree_.popupOf(element.node()) : std::nullopt;
    const float timeout = element.messagingTimeout();
    const double patience = timeout > 0 ? timeout : kSystemMessagingTimeout;
    // What is left of a stall under way when the request comes.
    const double stalled = stallEnd_ ? std::max(*stallEnd_ - clock_.uptime(), 0.0) : 0.0;
    std::string role;
    if (!application_ || application_->isTerminated() || application_->processIdentifier() != element.pid()) {
      answered = {AXError::cannotComplete, {}};
    } else if (busy_) {
      // No answer comes: the request waits out its timeout.
      answered = {AXError::cannotComplete, {}};
      cost = patience;
    } else if (stalled >= patience) {
      // No answer comes before the timeout; the host still gets to an action once the stall is over.
      answered = {AXError::cannotComplete, {}};
      cost = patience;
      role = tree_.liveRole(element.node()).value_or(std::string());
      if (isAction && !role.empty()) {
        later(*stallEnd_, [this, node = element.node(), action = std::string(names.front())] {
          performIfLive(node, action);
        });
      }
    } else {
      // Answered once the stall, if one is under way, is over: after what the host got to meanwhile.
      if (stalled > 0) changed = makeDueChanges(*stallEnd_) || changed;
      cost = stalled + requestCost_;
      if (requestCostSpread_ > 0) cost += std::uniform_real_distribution<double>(0.0, requestCostSpread_)(random_);
      auto liveRole = tree_.liveRole(element.node());
      const bool live = liveRole.has_value();
      const auto knownRole = live ? liveRole : tree_.staleRole(element.node(), clock_.uptime());
      if (knownRole) role = *knownRole;
      if (!knownRole) {
        answered = {AXError::invalidUIElement, {}};
      } else {
        answered = answer(element, names, isAction, live, role, number, patience, cost, changed);
      }
      if (isAction && single(answered).error == AXError::success) {
        changed = true;
        if (answersPopupPressWhenMenuCloses_ && role == "AXPopUpButton" && names.front() == "AXPress") {
          // The menu is open; the press itself is answered once it closes, long after the timeout.
          answered = {AXError::cannotComplete, {}};
          cost = std::max(cost, patience);
        }
      }
    }
    if (recording_) {
      Request request{std::move(role), joined(names), isAction, timeout, answered.error, std::this_thread::get_id(),
                      std::move(context), element.node(), popup, {}, clock_.uptime() + cost};
      if (answered.error == AXError::success && answered.results.size() == 1) {
        request.result = answered.results.front().error;
      }
      for (const auto& result : answered.results) {
        const auto* text = result.value ? std::get_if<std::string>(&*result.value) : nullptr;
        if (text) request.text += (request.text.empty() ? "" : "+") + *text;
      }
      recorded_.push_back(std::move(request));
    }
  }
  if (pause.count() > 0) std::this_thread::sleep_for(pause);
  clock_.advance(cost);
  if (changed) notifyChanged();
  return answered;
}

// Needs the lock held by the caller. The cost comes in as the normal one and leaves as what the
// request really takes.
platform::AXMultipleCopyResult SimHost::answer(const SimElement& element, std::span<const std::string_view> names,
                                               bool isAction, bool live, const std::string& role, std::size_t number,
                                               double patience, double& cost, bool& changed) {
  const NodeId node = element.node();
  const std::string_view key = tree_.keyOf(node);
  // Each name meets the faults as a request of its own would; slowness adds up over the request.
  std::vector<std::optional<HostFault>> faults;
  double slowness = 0;
  bool allCaught = true;
  for (const auto name : names) {
    auto fault = faults_.take({role, key, name, number}, random_);
    // A slow fault only adds its delay; clearing it lets the name be answered normally afterwards.
    if (fault && fault->effect == FaultEffect::slow) {
      slowness += fault->delay;
      fault.reset();
    }
    allCaught = allCaught && fault.has_value();
    faults.push_back(std::move(fault));
  }
  // With a cost of 0.001, a delay of 7 and a patience of 6, the caller gets cannotComplete after 6
  // seconds, while a pressed button is acted on at 7.001. A request whose names were all caught by
  // other faults is answered without this check.
  if (!allCaught && cost + slowness > patience) {
    // No answer in time; the host still gets to an action.
    if (isAction && live) {
      // The name is copied because the view may not outlive the call, and the node is kept by
      // identity because it may be gone by then.
      later(clock_.uptime() + cost + slowness,
            [this, node, action = std::string(names.front())] { performIfLive(node, action); });
    }
    cost = patience;
    return {AXError::cannotComplete, {}};
  }
  cost += slowness;
  platform::AXMultipleCopyResult answered{AXError::success, {}};
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!faults[i]) {
      answered.results.push_back(answerNormally(element, names[i], isAction, live));
      continue;
    }
    // The caller sees the fault's error here, so the success check in serve cannot be relied on to
    // notice that the tree changed.
    changed = changed || (isAction && live && faults[i]->effect == FaultEffect::failsButHappens);
    answered.results.push_back(answerFaulted(*faults[i], element, names[i], isAction, live));
  }
  return answered;
}

AXCopyResult SimHost::answerNormally(const SimElement& element, std::string_view name, bool isAction, bool live) {
  // A stale element still answers reads, but nothing can be done to it.
  if (isAction) return {live ? perform(element.node(), name) : AXError::cannotComplete, std::nullopt};
  return tree_.read(element.node(), name, element.pid());
}

AXCopyResult SimHost::answerFaulted(const HostFault& fault, const SimElement& element, std::string_view name,
                                    bool isAction, bool live) {
  const NodeId node = element.node();
  switch (fault.effect) {
    case FaultEffect::emptySuccess:
      return {AXError::success, std::nullopt};
    case FaultEffect::failsButHappens:
      // The action's own result is dropped; the fault's error is reported in its place.
      if (isAction && live) perform(node, name);
      break;
    case FaultEffect::fails:
    case FaultEffect::slow:
      break;
  }
  AXCopyResult answer{fault.error, std::nullopt};
  // A read can carry both an error and a value, so a caller that looks only at the value would
  // miss the failure.
  if (fault.deliversValueAnyway && !isAction) answer.value = tree_.read(node, name, element.pid()).value;
  return answer;
}

// With a delay set, a press reports success at once and its visible effect is queued; all other
// actions, and presses without a delay, go straight to the tree.
AXError SimHost::perform(NodeId node, std::string_view action) {
  const auto role = tree_.liveRole(node).value_or(std::string());
  if (action == "AXPress" && role == "AXPopUpButton" && menuDelay_ > 0) {
    later(clock_.uptime() + menuDelay_, [this, node] { performIfLive(node, "AXPress"); });
    return AXError::success;
  }
  if (action == "AXPress" && role == "AXMenuItem" && selectionDelay_ > 0) {
    // The choice is taken from the tree now and kept in the queued change, so showing it later
    // does not look up the menu item again. When there is no choice, nothing is queued.
    if (auto choice = tree_.choose(node)) {
      later(clock_.uptime() + selectionDelay_, [this, choice = std::move(*choice)] { tree_.showChoice(choice); });
    }
    return AXError::success;
  }
  return tree_.act(node, action);
}

void SimHost::performIfLive(NodeId node, const std::string& action) {
  // Without delays again: what comes late has waited its time already.
  if (tree_.liveRole(node)) tree_.act(node, action);
}

void SimHost::beginStallAt(std::size_t number) {
  const auto [first, last] = stallsToCome_.equal_range(number);
  for (auto stall = first; stall != last; ++stall) {
    stallEnd_ = std::max(stallEnd_.value_or(0.0), clock_.uptime() + stall->second);
  }
  stallsToCome_.erase(first, last);
}

// Changes are sorted by due time, and those due at the same time keep the order in which they were
// added.
void SimHost::later(double due, std::function<void()> change) { dueChanges_.emplace(due, std::move(change)); }

bool SimHost::makeDueChanges(std::optional<double> by) const {
  const double now = by.value_or(clock_.uptime());
  bool made = false;
  while (!dueChanges_.empty() && dueChanges_.begin()->first <= now) {
    auto change = std::move(dueChanges_.begin()->second);
    dueChanges_.erase(dueChanges_.begin());
    change();
    made = true;
  }
  return made;
}

}  // namespace serifane::sim
