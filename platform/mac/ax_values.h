#pragma once

#include <optional>

#include "platform/accessibility.h"
#include "platform/mac/apple_interface.h"

namespace serifane::mac {

// An attribute's value as the accessibility port holds it: text, a number, a Boolean, an element,
// a list of elements, or a box of a point, a size, a rectangle or a range. The value is borrowed;
// what the result keeps of it (an element) holds a reference of its own. None for a value the port
// cannot hold: a URL, attributed text, a box of an error, or a list with anything but elements.
std::optional<platform::AXValue> portValueOf(CFTypeRef value);

// One place of the values AXUIElementCopyMultipleAttributeValues returns, as the port's result for
// that attribute: a box of an error is that error; CFNull, success without a value; anything else
// its value as portValueOf gives it. The place is borrowed.
platform::AXCopyResult portResultOf(CFTypeRef place);

}  // namespace serifane::mac
