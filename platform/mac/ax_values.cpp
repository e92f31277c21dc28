#include "platform/mac/ax_values.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/mac/cf_text.h"
#include "platform/mac/mac_element.h"

namespace serifane::mac {

namespace {

platform::AXElementRef elementOf(CFTypeRef value) {
  return std::make_shared<MacElement>(CFRef<AXUIElementRef>::retain(static_cast<AXUIElementRef>(value)));
}

std::optional<platform::AXValue> elementsOf(CFArrayRef array) {
  std::vector<platform::AXElementRef> elements;
  const CFIndex count = CFArrayGetCount(array);
  elements.reserve(static_cast<std::size_t>(count));
  for (CFIndex i = 0; i < count; ++i) {
    const CFTypeRef item = CFArrayGetValueAtIndex(array, i);
    if (item == nullptr || CFGetTypeID(item) != AXUIElementGetTypeID()) return std::nullopt;
    elements.push_back(elementOf(item));
  }
  return elements;
}

std::optional<platform::AXValue> boxOf(AXValueRef value) {
  switch (AXValueGetType(value)) {
    case kAXValueTypeCGPoint: {
      CGPoint point{};
      if (!AXValueGetValue(value, kAXValueTypeCGPoint, &point)) return std::nullopt;
      return platform::AXValueBox{platform::AXValueType::cgPoint, {point.x, point.y, 0, 0}};
    }
    case kAXValueTypeCGSize: {
      CGSize size{};
      if (!AXValueGetValue(value, kAXValueTypeCGSize, &size)) return std::nullopt;
      return platform::AXValueBox{platform::AXValueType::cgSize, {size.width, size.height, 0, 0}};
    }
    case kAXValueTypeCGRect: {
      CGRect rect{};
      if (!AXValueGetValue(value, kAXValueTypeCGRect, &rect)) return std::nullopt;
      return platform::AXValueBox{platform::AXValueType::cgRect,
                                  {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}};
    }
    case kAXValueTypeCFRange: {
      CFRange range{};
      if (!AXValueGetValue(value, kAXValueTypeCFRange, &range)) return std::nullopt;
      return platform::AXValueBox{platform::AXValueType::cfRange,
                                  {static_cast<double>(range.location), static_cast<double>(range.length), 0, 0}};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<platform::AXValue> portValueOf(CFTypeRef value) {
  const CFTypeID type = CFGetTypeID(value);
  if (type == CFStringGetTypeID()) return utf8Of(static_cast<CFStringRef>(value));
  // Booleans are a type of their own, not numbers.
  if (type == CFBooleanGetTypeID()) return CFBooleanGetValue(static_cast<CFBooleanRef>(value)) != 0;
  if (type == CFNumberGetTypeID()) {
    double number = 0;
    if (!CFNumberGetValue(static_cast<CFNumberRef>(value), kCFNumberDoubleType, &number)) return std::nullopt;
    return number;
  }
  if (type == AXUIElementGetTypeID()) return elementOf(value);
  if (type == CFArrayGetTypeID()) return elementsOf(static_cast<CFArrayRef>(value));
  if (type == AXValueGetTypeID()) return boxOf(static_cast<AXValueRef>(value));
  return std::nullopt;
}

platform::AXCopyResult portResultOf(CFTypeRef place) {
  if (place == nullptr || CFGetTypeID(place) == CFNullGetTypeID()) return {platform::AXError::success, std::nullopt};
  if (CFGetTypeID(place) == AXValueGetTypeID() && AXValueGetType(static_cast<AXValueRef>(place)) == kAXValueTypeAXError) {
    ::AXError error = kAXErrorFailure;
    if (!AXValueGetValue(static_cast<AXValueRef>(place), kAXValueTypeAXError, &error)) error = kAXErrorFailure;
    // A box that says success holds no value all the same.
    return {static_cast<platform::AXError>(static_cast<int>(error)), std::nullopt};
  }
  return {platform::AXError::success, portValueOf(place)};
}

}  // namespace serifane::mac
