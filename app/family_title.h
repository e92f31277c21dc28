#pragma once

#include <string_view>

namespace serifane {

// Whether two family titles are the same: equal text, or canonically equivalent Unicode (the
// same letters composed differently). No case folding, no trimming, nothing more.
bool isSameFamilyTitle(std::string_view a, std::string_view b);

}  // namespace serifane
