#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/accessibility.h"

namespace serifane::fcp::testing {

// The accessibility `inner`, except that its reads of several attributes answer success with only
// the first `kept` of the values asked for.
struct ShortAnswers final : platform::Accessibility {
  ShortAnswers(platform::Accessibility& inner_, std::size_t kept_) : inner(inner_), kept(kept_) {}

  bool isProcessTrusted() const override { return inner.isProcessTrusted(); }
  bool isProcessTrustedWithOptions(bool prompt) override { return inner.isProcessTrustedWithOptions(prompt); }
  platform::AXElementRef createApplicationElement(platform::ProcessId pid) override {
    return inner.createApplicationElement(pid);
  }
  platform::AXError setMessagingTimeout(const platform::AXElementRef& element, float seconds) override {
    return inner.setMessagingTimeout(element, seconds);
  }
  platform::AXCopyResult copyAttributeValue(const platform::AXElementRef& element,
                                            std::string_view attribute) override {
    return inner.copyAttributeValue(element, attribute);
  }
  platform::AXMultipleCopyResult copyMultipleAttributeValues(const platform::AXElementRef& element,
                                                             std::span<const std::string_view> attributes) override {
    auto answer = inner.copyMultipleAttributeValues(element, attributes);
    // Held in storage of exactly that size, so that a read past the answer is one past its memory.
    if (answer.results.size() > kept) {
      answer.results = std::vector<platform::AXCopyResult>(answer.results.begin(),
                                                           answer.results.begin() + static_cast<std::ptrdiff_t>(kept));
    }
    return answer;
  }
  platform::AXError performAction(const platform::AXElementRef& element, std::string_view action) override {
    return inner.performAction(element, action);
  }
  bool isEqual(const platform::AXElementRef& a, const platform::AXElementRef& b) const override {
    return inner.isEqual(a, b);
  }

  platform::Accessibility& inner;
  std::size_t kept;
};

}  // namespace serifane::fcp::testing
