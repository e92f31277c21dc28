// How the simulated host answers a request: its cost, its faults, actions that come late, and the
// changes that fall due with the clock.

#include <thread>
#include <utility>

#include "simhost/sim_host.h"

namespace serifane::sim {

using platform::AXCopyResult;
using platform::AXError;

AXCopyResult SimHost::copyAttributeValue(const SimElement& element, std::string_view attribute) {
  return serve(element, attribute, false);
}

AXError SimHost::performAction(const SimElement& element, std::string_view action) {
  return serve(element, action, true).error;
}

AXCopyResult SimHost::serve(const SimElement& element, std::string_view name, bool isAction) {
  AXCopyResult answer;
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
    // Where the element is before the request changes anything (a pressed item leaves with its menu).
    const auto popup = recording_ ? tree_.popupOf(element.node()) : std::nullopt;
    const float timeout = element.messagingTimeout();
    const double patience = timeout > 0 ? timeout : kSystemMessagingTimeout;
    std::string role;
    if (!application_ || application_->isTerminated() || application_->processIdentifier() != element.pid()) {
      answer = {AXError::cannotComplete, std::nullopt};
    } else if (busy_) {
      // No answer comes: the request waits out its timeout.
      answer = {AXError::cannotComplete, std::nullopt};
      cost = patience;
    } else {
      cost = requestCost_;
      if (requestCostSpread_ > 0) cost += std::uniform_real_distribution<double>(0.0, requestCostSpread_)(random_);
      const NodeId node = element.node();
      auto liveRole = tree_.liveRole(node);
      const bool live = liveRole.has_value();
      const auto knownRole = live ? liveRole : tree_.staleRole(node, clock_.uptime());
      if (knownRole) role = *knownRole;
      const std::string_view key = tree_.keyOf(node);
      if (!knownRole) {
        answer = {AXError::invalidUIElement, std::nullopt};
      } else if (auto fault = faults_.take({role, key, name, number}, random_)) {
        answer = answerFaulted(*fault, element, name, isAction, live, patience, cost);
        changed = changed || (isAction && live && fault->effect == FaultEffect::failsButHappens);
      } else if (cost > patience) {
        // No answer in time; the host still gets to the request.
        if (isAction && live) {
          later(clock_.uptime() + cost, [this, node, action = std::string(name)] { performIfLive(node, action); });
        }
        answer = {AXError::cannotComplete, std::nullopt};
        cost = patience;
      } else {
        answer = answerNormally(element, name, isAction, live);
      }
      if (isAction && answer.error == AXError::success) changed = true;
    }
    if (recording_) {
      Request request{std::move(role), std::string(name), isAction, timeout, answer.error, std::this_thread::get_id(),
                      std::move(context), element.node(), popup, {}};
      if (answer.value) {
        if (const auto* text = std::get_if<std::string>(&*answer.value)) request.text = *text;
      }
      recorded_.push_back(std::move(request));
    }
  }
  if (pause.count() > 0) std::this_thread::sleep_for(pause);
  clock_.advance(cost);
  if (changed) notifyChanged();
  return answer;
}

AXCopyResult SimHost::answerNormally(const SimElement& element, std::string_view name, bool isAction, bool live) {
  // A stale element still answers reads, but nothing can be done to it.
  if (isAction) return {live ? perform(element.node(), name) : AXError::cannotComplete, std::nullopt};
  return tree_.read(element.node(), name, element.pid());
}

AXCopyResult SimHost::answerFaulted(const HostFault& fault, const SimElement& element, std::string_view name,
                                    bool isAction, bool live, double patience, double& cost) {
  const NodeId node = element.node();
  switch (fault.effect) {
    case FaultEffect::emptySuccess:
      return {AXError::success, std::nullopt};
    case FaultEffect::slow:
      if (cost + fault.delay <= patience) {
        cost += fault.delay;
        return answerNormally(element, name, isAction, live);
      }
      if (isAction && live) {
        later(clock_.uptime() + cost + fault.delay,
              [this, node, action = std::string(name)] { performIfLive(node, action); });
      }
      cost = patience;
      return {AXError::cannotComplete, std::nullopt};
    case FaultEffect::failsButHappens:
      if (isAction && live) perform(node, name);
      break;
    case FaultEffect::fails:
      break;
  }
  AXCopyResult answer{fault.error, std::nullopt};
  if (fault.deliversValueAnyway && !isAction) answer.value = tree_.read(node, name, element.pid()).value;
  return answer;
}

AXError SimHost::perform(NodeId node, std::string_view action) {
  const auto role = tree_.liveRole(node).value_or(std::string());
  if (action == "AXPress" && role == "AXPopUpButton" && menuDelay_ > 0) {
    later(clock_.uptime() + menuDelay_, [this, node] { performIfLive(node, "AXPress"); });
    return AXError::success;
  }
  if (action == "AXPress" && role == "AXMenuItem" && selectionDelay_ > 0) {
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

void SimHost::later(double due, std::function<void()> change) { dueChanges_.emplace(due, std::move(change)); }

bool SimHost::makeDueChanges() const {
  const double now = clock_.uptime();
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
