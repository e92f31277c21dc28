#pragma once

#include <string>
#include <string_view>

#include "platform/mac/cf_ref.h"

namespace serifane::mac {

// Text between UTF-8 and Core Foundation strings.

// The string's characters as UTF-8. A character UTF-8 cannot hold (a lone surrogate) becomes "?".
std::string utf8Of(CFStringRef string);

// A new string of the text. Bytes that are not UTF-8 become U+FFFD each, as the other platforms'
// settings do, so a damaged name is still written rather than lost. Empty only when Core
// Foundation cannot make a string at all.
CFRef<CFStringRef> cfStringOf(std::string_view text);

}  // namespace serifane::mac
