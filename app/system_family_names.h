#pragma once

#include <vector>

#include "platform/font_names.h"
#include "search/family_names.h"

namespace serifane {

// The other names of the families the system's fonts name. Every name a font gives its family
// leads to all the others it gives, so that the family is found by any of them, whichever one a
// font menu titles it by:
//
//   WenQuanYi Zen Hei, 文泉驛正黑, 文泉驿正黑   →   "文泉驿正黑": WenQuanYi Zen Hei, 文泉驛正黑
//                                                "WenQuanYi Zen Hei": 文泉驛正黑, 文泉驿正黑 ...
//
// A family's styles usually name it alike, and give its names once between them.
FamilyNames familyNamesOf(const std::vector<platform::FontFamilyNames>& fonts);

}  // namespace serifane
