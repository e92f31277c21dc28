#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/forwarding_accessibility.h"

namespace serifane::fcp::testing {

// The accessibility `inner`, except that its reads of several attributes answer success with only
// the first `kept` of the values asked for.
class ShortAnswers final : public platform::ForwardingAccessibility {
 public:
  ShortAnswers(platform::Accessibility& inner, std::size_t kept) : ForwardingAccessibility(inner), kept_(kept) {}

  platform::AXMultipleCopyResult copyMultipleAttributeValues(const platform::AXElementRef& element,
                                                             std::span<const std::string_view> attributes) override {
    auto answer = inner().copyMultipleAttributeValues(element, attributes);
    // Held in storage of exactly that size, so that a read past the answer is one past its memory.
    if (answer.results.size() > kept_) {
      answer.results = std::vector<platform::AXCopyResult>(answer.results.begin(),
                                                           answer.results.begin() + static_cast<std::ptrdiff_t>(kept_));
    }
    return answer;
  }

 private:
  std::size_t kept_;
};

}  // namespace serifane::fcp::testing
