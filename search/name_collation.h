#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "search/text_storage.h"

namespace serifane {

// The display order of family names: the user's collation (LC_ALL, else LC_COLLATE, else LANG),
// digit runs compared by numeric value, case deciding only between names that differ in nothing
// else. A key is computed once per name so that ordering compares bytes.
//
// Appends the name's key to `out` and returns its first eight bytes, big-endian, so that most
// comparisons are one integer comparison.
std::uint64_t appendCollationKey(std::string_view name, TextStorage& out);

// Negative, zero or positive as the name of key a comes before, with or after that of key b.
inline int compareCollationKeys(std::uint64_t prefixA, std::string_view a, std::uint64_t prefixB, std::string_view b) {
  if (prefixA != prefixB) return prefixA < prefixB ? -1 : 1;
  const int order = a.compare(b);
  return (order > 0) - (order < 0);
}

// The locale the names are ordered by, as ICU names it ("zh_CN", "en_US", "" for the root).
std::string collationLocaleName();

}  // namespace serifane
