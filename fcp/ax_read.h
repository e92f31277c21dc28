#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/rect.h"
#include "platform/accessibility.h"

// The accessibility reads of the bridge. Each sets the element's messaging timeout and then asks
// for one attribute; every failure (no permission, Final Cut Pro gone or busy, attribute missing,
// value of another type) becomes the empty value, so callers decide by counting what they found.
namespace serifane::fcp {

// Bounds how long one request may block when Final Cut Pro is rendering or shows a modal dialog;
// it keeps the tracking tick and the opening of a search responsive. Set before every request, so
// interleaved calls on one element always run with it.
inline constexpr float kMessagingTimeout = 0.15f;

// The attribute as text; empty on any failure or when the value is not text.
std::string axString(platform::Accessibility& accessibility, const platform::AXElementRef& element,
                     std::string_view attribute);

// The attributes as texts, asked for in one request, in the order given; each empty on any failure
// of the request or of its own, or when its value is not text. All are empty when the answer does
// not hold one result per attribute.
std::vector<std::string> axStrings(platform::Accessibility& accessibility, const platform::AXElementRef& element,
                                   std::span<const std::string_view> attributes);

// AXChildren in the platform's order; empty on any failure.
std::vector<platform::AXElementRef> children(platform::Accessibility& accessibility,
                                             const platform::AXElementRef& element);

// The frame from AXPosition and AXSize, as read: extents are not normalised. AXSize is only asked
// for once AXPosition came back.
std::optional<geometry::Rect> axRect(platform::Accessibility& accessibility, const platform::AXElementRef& element);

// The same frame with AXPosition and AXSize asked for together, in one request.
std::optional<geometry::Rect> axFrame(platform::Accessibility& accessibility, const platform::AXElementRef& element);

}  // namespace serifane::fcp
