#include "app/recent_set.h"

#include "search/font_item.h"

namespace serifane {

bool RecentSet::contains(std::string_view family) const { return members_.contains(canonicalFamilyName(family)); }

void RecentSet::add(std::string_view family) { members_.insert(canonicalFamilyName(family)); }

}  // namespace serifane
