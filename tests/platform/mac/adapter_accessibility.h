#pragma once

#include "platform/mac/mac_accessibility.h"
#include "simhost/sim_accessibility.h"
#include "tests/platform/mac/stand_in/stand_in.h"

namespace serifane::mac::testing {

// The macOS accessibility adapter, running over the stand-in of Apple's C interface, which answers
// from a simulated accessibility: what a test switches on the simulation (the permission, the
// hosts served) it switches here, and every request it makes goes through the adapter.
class AdapterAccessibility final : public platform::Accessibility {
 public:
  AdapterAccessibility() = default;
  explicit AdapterAccessibility(sim::SimHost& host) : simulated_(host) {}

  void addHost(sim::SimHost& host) { simulated_.addHost(host); }
  void setTrusted(bool trusted) { simulated_.setTrusted(trusted); }
  int promptCount() const { return simulated_.promptCount(); }

  bool isProcessTrusted() const override { return adapter_.isProcessTrusted(); }
  bool isProcessTrustedWithOptions(bool prompt) override { return adapter_.isProcessTrustedWithOptions(prompt); }
  platform::AXElementRef createApplicationElement(platform::ProcessId pid) override {
    return adapter_.createApplicationElement(pid);
  }
  platform::AXError setMessagingTimeout(const platform::AXElementRef& element, float seconds) override {
    return adapter_.setMessagingTimeout(element, seconds);
  }
  platform::AXCopyResult copyAttributeValue(const platform::AXElementRef& element,
                                            std::string_view attribute) override {
    return adapter_.copyAttributeValue(element, attribute);
  }
  platform::AXMultipleCopyResult copyMultipleAttributeValues(const platform::AXElementRef& element,
                                                             std::span<const std::string_view> attributes) override {
    return adapter_.copyMultipleAttributeValues(element, attributes);
  }
  platform::AXError performAction(const platform::AXElementRef& element, std::string_view action) override {
    return adapter_.performAction(element, action);
  }
  bool isEqual(const platform::AXElementRef& a, const platform::AXElementRef& b) const override {
    return adapter_.isEqual(a, b);
  }

 private:
  sim::SimAccessibility simulated_;
  standin::AccessibilityBackend backend_{simulated_};
  MacAccessibility adapter_;
};

}  // namespace serifane::mac::testing
