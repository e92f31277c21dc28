#pragma once

#include <string>
#include <vector>

#include "platform/font_names.h"

namespace serifane::sim {

using platform::FamilyName;
using platform::FontFamilyNames;

// Final Cut Pro's font menu on a Chinese system, over the installed fonts: each family once
// (however many styles and foundries it comes in), under its name for the user's language when
// that is Chinese, else its simplified Chinese name, else its English name, else its first; in
// the order of those names' bytes. `userLanguage` is a BCP 47 tag such as "zh-CN" or "en-US".
std::vector<std::string> menuFamilyNames(const std::vector<FontFamilyNames>& fonts, const std::string& userLanguage);

}  // namespace serifane::sim
