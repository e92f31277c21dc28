#pragma once

#include "platform/accessibility.h"

namespace serifane::platform {

// A port that passes every call on to another, as it is: the base of ports that change what some
// of the calls do and leave the rest alone. The other port must outlive this one.
class ForwardingAccessibility : public Accessibility {
 public:
  explicit ForwardingAccessibility(Accessibility& inner) : inner_(inner) {}

  bool isProcessTrusted() const override { return inner_.isProcessTrusted(); }
  bool isProcessTrustedWithOptions(bool prompt) override { return inner_.isProcessTrustedWithOptions(prompt); }
  AXElementRef createApplicationElement(ProcessId pid) override { return inner_.createApplicationElement(pid); }
  AXError setMessagingTimeout(const AXElementRef& element, float seconds) override {
    return inner_.setMessagingTimeout(element, seconds);
  }
  AXCopyResult copyAttributeValue(const AXElementRef& element, std::string_view attribute) override {
    return inner_.copyAttributeValue(element, attribute);
  }
  AXMultipleCopyResult copyMultipleAttributeValues(const AXElementRef& element,
                                                   std::span<const std::string_view> attributes) override {
    return inner_.copyMultipleAttributeValues(element, attributes);
  }
  AXError performAction(const AXElementRef& element, std::string_view action) override {
    return inner_.performAction(element, action);
  }
  bool isEqual(const AXElementRef& a, const AXElementRef& b) const override { return inner_.isEqual(a, b); }

 protected:
  Accessibility& inner() const { return inner_; }

 private:
  Accessibility& inner_;
};

}  // namespace serifane::platform
