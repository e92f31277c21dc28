#include "app/family_title.h"

#include "search/font_item.h"
#include "search/utf8.h"

namespace serifane {

bool isSameFamilyTitle(std::string_view a, std::string_view b) {
  if (a == b) return true;
  // Invalid bytes would all read as U+FFFD and seem equal; such titles must match exactly.
  if (!utf8::isValid(a) || !utf8::isValid(b)) return false;
  return canonicalFamilyName(a) == canonicalFamilyName(b);
}

}  // namespace serifane
