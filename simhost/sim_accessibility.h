#pragma once

#include <mutex>
#include <vector>

#include "platform/accessibility.h"
#include "simhost/sim_host.h"

namespace serifane::sim {

// The accessibility interface of the simulation: the permission switch of this process, and the
// route from an element to the simulated host whose process it belongs to. A request to a process
// that no host serves (one that has quit, or never ran) fails with cannotComplete; every request
// fails with apiDisabled while the permission is missing, and a read of no attributes at all with
// illegalArgument. Trusted from the start. Thread-safe;
// the hosts must outlive it.
class SimAccessibility final : public platform::Accessibility {
 public:
  SimAccessibility() = default;
  explicit SimAccessibility(SimHost& host);

  void addHost(SimHost& host);
  void setTrusted(bool trusted);
  // How often a check with prompt found the permission missing (the system would have asked).
  int promptCount() const;

  bool isProcessTrusted() const override;
  bool isProcessTrustedWithOptions(bool prompt) override;
  platform::AXElementRef createApplicationElement(platform::ProcessId pid) override;
  platform::AXError setMessagingTimeout(const platform::AXElementRef& element, float seconds) override;
  platform::AXCopyResult copyAttributeValue(const platform::AXElementRef& element,
                                            std::string_view attribute) override;
  platform::AXMultipleCopyResult copyMultipleAttributeValues(const platform::AXElementRef& element,
                                                             std::span<const std::string_view> attributes) override;
  platform::AXError performAction(const platform::AXElementRef& element, std::string_view action) override;
  bool isEqual(const platform::AXElementRef& a, const platform::AXElementRef& b) const override;

 private:
  // The host of the element's process, or an error for the request.
  struct Route {
    const SimElement* element = nullptr;
    SimHost* host = nullptr;
    platform::AXError error = platform::AXError::success;
  };
  Route route(const platform::AXElementRef& element) const;

  mutable std::mutex mutex_;
  std::vector<SimHost*> hosts_;
  bool trusted_ = true;
  int prompts_ = 0;
};

}  // namespace serifane::sim
