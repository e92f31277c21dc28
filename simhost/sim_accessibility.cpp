#include "simhost/sim_accessibility.h"

namespace serifane::sim {

using platform::AXError;

SimAccessibility::SimAccessibility(SimHost& host) { addHost(host); }

void SimAccessibility::addHost(SimHost& host) {
  std::lock_guard lock(mutex_);
  hosts_.push_back(&host);
}

void SimAccessibility::setTrusted(bool trusted) {
  std::lock_guard lock(mutex_);
  trusted_ = trusted;
}

int SimAccessibility::promptCount() const {
  std::lock_guard lock(mutex_);
  return prompts_;
}

bool SimAccessibility::isProcessTrusted() const {
  std::lock_guard lock(mutex_);
  return trusted_;
}

bool SimAccessibility::isProcessTrustedWithOptions(bool prompt) {
  std::lock_guard lock(mutex_);
  if (prompt && !trusted_) ++prompts_;
  return trusted_;
}

platform::AXElementRef SimAccessibility::createApplicationElement(platform::ProcessId pid) {
  // Like the platform, this succeeds for any process id; requests to it may fail later.
  return std::make_shared<SimElement>(pid, kApplicationNode);
}

AXError SimAccessibility::setMessagingTimeout(const platform::AXElementRef& element, float seconds) {
  const auto* simElement = dynamic_cast<const SimElement*>(element.get());
  if (!simElement || seconds < 0) return AXError::illegalArgument;
  simElement->setMessagingTimeout(seconds);
  return AXError::success;
}

SimAccessibility::Route SimAccessibility::route(const platform::AXElementRef& element) const {
  const auto* simElement = dynamic_cast<const SimElement*>(element.get());
  if (!simElement) return {nullptr, nullptr, AXError::illegalArgument};
  std::lock_guard lock(mutex_);
  if (!trusted_) return {simElement, nullptr, AXError::apiDisabled};
  for (SimHost* host : hosts_) {
    if (host->serves(simElement->pid())) return {simElement, host, AXError::success};
  }
  return {simElement, nullptr, AXError::cannotComplete};
}

platform::AXCopyResult SimAccessibility::copyAttributeValue(const platform::AXElementRef& element,
                                                            std::string_view attribute) {
  const Route to = route(element);
  if (!to.host) return {to.error, std::nullopt};
  return to.host->copyAttributeValue(*to.element, attribute);
}

platform::AXMultipleCopyResult SimAccessibility::copyMultipleAttributeValues(
    const platform::AXElementRef& element, std::span<const std::string_view> attributes) {
  if (attributes.empty()) return {AXError::illegalArgument, {}};
  const Route to = route(element);
  if (!to.host) return {to.error, {}};
  return to.host->copyMultipleAttributeValues(*to.element, attributes);
}

AXError SimAccessibility::performAction(const platform::AXElementRef& element, std::string_view action) {
  const Route to = route(element);
  if (!to.host) return to.error;
  return to.host->performAction(*to.element, action);
}

bool SimAccessibility::isEqual(const platform::AXElementRef& a, const platform::AXElementRef& b) const {
  if (a == b) return a != nullptr;
  const auto* first = dynamic_cast<const SimElement*>(a.get());
  const auto* second = dynamic_cast<const SimElement*>(b.get());
  return first && second && first->pid() == second->pid() && first->node() == second->node();
}

}  // namespace serifane::sim
