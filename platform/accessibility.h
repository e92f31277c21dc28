#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/workspace.h"

namespace serifane::platform {

// The platform's accessibility error codes, with their values.
enum class AXError : int {
  success = 0,
  failure = -25200,
  illegalArgument = -25201,
  invalidUIElement = -25202,
  invalidUIElementObserver = -25203,
  cannotComplete = -25204,  // try again later: the other process did not answer in time
  attributeUnsupported = -25205,
  actionUnsupported = -25206,
  notificationUnsupported = -25207,
  notImplemented = -25208,
  notificationAlreadyRegistered = -25209,
  notificationNotRegistered = -25210,
  apiDisabled = -25211,
  noValue = -25212,
  parameterizedAttributeUnsupported = -25213,
  notEnoughPrecision = -25214,
};

// An opaque reference to a user-interface element of another process. Two references may
// denote the same element; only Accessibility::isEqual can tell.
class AXElement {
 public:
  virtual ~AXElement() = default;
};
using AXElementRef = std::shared_ptr<const AXElement>;

struct AXPoint {
  double x = 0;
  double y = 0;
};

struct AXSize {
  double width = 0;
  double height = 0;
};

// The kinds of accessibility value box, with the platform's type numbers.
enum class AXValueType : int { cgPoint = 1, cgSize = 2, cgRect = 3, cfRange = 4 };

// A boxed geometric value, as position and size attributes return it.
struct AXValueBox {
  AXValueType type;
  std::array<double, 4> payload{};

  static AXValueBox of(AXPoint point) { return {AXValueType::cgPoint, {point.x, point.y, 0, 0}}; }
  static AXValueBox of(AXSize size) { return {AXValueType::cgSize, {size.width, size.height, 0, 0}}; }
};

// Unpacks a box; false when it holds another type than the one asked for.
inline bool axValueGetValue(const AXValueBox& box, AXValueType type, AXPoint& out) {
  if (type != AXValueType::cgPoint || box.type != type) return false;
  out = {box.payload[0], box.payload[1]};
  return true;
}
inline bool axValueGetValue(const AXValueBox& box, AXValueType type, AXSize& out) {
  if (type != AXValueType::cgSize || box.type != type) return false;
  out = {box.payload[0], box.payload[1]};
  return true;
}

// An attribute value: text, number, Boolean, element, list of elements or a value box.
using AXValue = std::variant<std::string, double, bool, AXElementRef, std::vector<AXElementRef>, AXValueBox>;

struct AXCopyResult {
  AXError error = AXError::failure;
  // May be present even when error is not success; such a value must be ignored.
  std::optional<AXValue> value;
};

// The values of several attributes of one element, asked for in one request. A failure of the
// request as a whole (no answer in time, no permission, an element that is gone) is the error,
// with no results. Otherwise each attribute asked has its result, in the order asked: its value,
// or its own error (attributeUnsupported, noValue, ...) without one.
struct AXMultipleCopyResult {
  AXError error = AXError::failure;
  std::vector<AXCopyResult> results;
};

// The accessibility interface of the platform, kept close to its C form so that the macOS
// adapter is a pass-through. Every operation is safe to call from any thread.
class Accessibility {
 public:
  virtual ~Accessibility() = default;

  // Whether this process may use the accessibility interface.
  virtual bool isProcessTrusted() const = 0;
  // The same question; with prompt, the system may show its own request for the permission.
  virtual bool isProcessTrustedWithOptions(bool prompt) = 0;

  virtual AXElementRef createApplicationElement(ProcessId pid) = 0;
  // Bounds how long the next request to that element may wait for the other process.
  virtual AXError setMessagingTimeout(const AXElementRef& element, float seconds) = 0;
  virtual AXCopyResult copyAttributeValue(const AXElementRef& element, std::string_view attribute) = 0;
  // One round trip to the other process instead of one per attribute.
  virtual AXMultipleCopyResult copyMultipleAttributeValues(const AXElementRef& element,
                                                           std::span<const std::string_view> attributes) = 0;
  virtual AXError performAction(const AXElementRef& element, std::string_view action) = 0;
  // Whether two references denote the same element.
  virtual bool isEqual(const AXElementRef& a, const AXElementRef& b) const = 0;
};

}  // namespace serifane::platform
