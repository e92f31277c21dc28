#pragma once

#include "platform/accessibility.h"

namespace serifane::mac {

// The accessibility port over the platform's C interface (AXUIElement, AXValue, the trust
// checks), a pass-through: error codes come back as the platform gives them, and each value is
// converted as portValueOf describes. Every reference it is handed by a Create or Copy function is
// released before it returns or, for an element, with the port's last reference to it. A value
// that comes back together with an error is released unread.
//
// Elements made by another implementation of the port are refused with illegalArgument. Safe to
// use from any thread, as the platform's functions are.
class MacAccessibility final : public platform::Accessibility {
 public:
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
};

}  // namespace serifane::mac
