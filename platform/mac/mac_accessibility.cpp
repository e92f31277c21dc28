#include "platform/mac/mac_accessibility.h"

#include <memory>
#include <vector>

#include "platform/mac/ax_values.h"
#include "platform/mac/cf_text.h"
#include "platform/mac/mac_element.h"

namespace serifane::mac {

namespace {

platform::AXError portError(::AXError error) { return static_cast<platform::AXError>(static_cast<int>(error)); }

}  // namespace

bool MacAccessibility::isProcessTrusted() const { return AXIsProcessTrusted() != 0; }

bool MacAccessibility::isProcessTrustedWithOptions(bool prompt) {
  const void* keys[] = {kAXTrustedCheckOptionPrompt};
  const void* values[] = {prompt ? kCFBooleanTrue : kCFBooleanFalse};
  const auto options = CFRef<CFDictionaryRef>::adopt(CFDictionaryCreate(
      kCFAllocatorDefault, keys, values, 1, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  // Without the dictionary the question is still answered, only without a prompt.
  return AXIsProcessTrustedWithOptions(options.get()) != 0;
}

platform::AXElementRef MacAccessibility::createApplicationElement(platform::ProcessId pid) {
  auto element = CFRef<AXUIElementRef>::adopt(AXUIElementCreateApplication(pid));
  if (!element) return nullptr;
  return std::make_shared<MacElement>(std::move(element));
}

platform::AXError MacAccessibility::setMessagingTimeout(const platform::AXElementRef& element, float seconds) {
  const AXUIElementRef target = MacElement::of(element);
  if (target == nullptr) return platform::AXError::illegalArgument;
  return portError(AXUIElementSetMessagingTimeout(target, seconds));
}

platform::AXCopyResult MacAccessibility::copyAttributeValue(const platform::AXElementRef& element,
                                                            std::string_view attribute) {
  const AXUIElementRef target = MacElement::of(element);
  const auto name = cfStringOf(attribute);
  if (target == nullptr || !name) return {platform::AXError::illegalArgument, std::nullopt};
  CFTypeRef copied = nullptr;
  const ::AXError error = AXUIElementCopyAttributeValue(target, name.get(), &copied);
  // Ours to release whatever the error code says.
  const auto value = CFRef<CFTypeRef>::adopt(copied);
  if (error != kAXErrorSuccess || !value) return {portError(error), std::nullopt};
  return {platform::AXError::success, portValueOf(value.get())};
}

platform::AXMultipleCopyResult MacAccessibility::copyMultipleAttributeValues(
    const platform::AXElementRef& element, std::span<const std::string_view> attributes) {
  const AXUIElementRef target = MacElement::of(element);
  if (target == nullptr || attributes.empty()) return {platform::AXError::illegalArgument, {}};
  std::vector<CFRef<CFStringRef>> names;
  std::vector<const void*> items;
  for (const auto attribute : attributes) {
    names.push_back(cfStringOf(attribute));
    if (!names.back()) return {platform::AXError::illegalArgument, {}};
    items.push_back(names.back().get());
  }
  const auto list = CFRef<CFArrayRef>::adopt(
      CFArrayCreate(kCFAllocatorDefault, items.data(), static_cast<CFIndex>(items.size()), &kCFTypeArrayCallBacks));
  if (!list) return {platform::AXError::failure, {}};
  CFArrayRef copied = nullptr;
  // No options: every attribute gets its place in the answer, a box of its error where it has no value,
  // rather than the whole answer stopping at the first attribute that fails.
  const ::AXError error = AXUIElementCopyMultipleAttributeValues(target, list.get(), 0, &copied);
  // Ours to release whatever the error code says.
  const auto values = CFRef<CFArrayRef>::adopt(copied);
  if (error != kAXErrorSuccess) return {portError(error), {}};
  if (!values || CFArrayGetCount(values.get()) != static_cast<CFIndex>(attributes.size())) {
    return {platform::AXError::failure, {}};
  }
  platform::AXMultipleCopyResult result{platform::AXError::success, {}};
  result.results.reserve(attributes.size());
  for (CFIndex i = 0; i < static_cast<CFIndex>(attributes.size()); ++i) {
    result.results.push_back(portResultOf(CFArrayGetValueAtIndex(values.get(), i)));
  }
  return result;
}

platform::AXError MacAccessibility::performAction(const platform::AXElementRef& element, std::string_view action) {
  const AXUIElementRef target = MacElement::of(element);
  const auto name = cfStringOf(action);
  if (target == nullptr || !name) return platform::AXError::illegalArgument;
  return portError(AXUIElementPerformAction(target, name.get()));
}

bool MacAccessibility::isEqual(const platform::AXElementRef& a, const platform::AXElementRef& b) const {
  const AXUIElementRef first = MacElement::of(a);
  const AXUIElementRef second = MacElement::of(b);
  return first != nullptr && second != nullptr && CFEqual(first, second) != 0;
}

}  // namespace serifane::mac
