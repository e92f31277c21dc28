#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace serifane {

// The display order of family names: the user's collation (LC_ALL, else LC_COLLATE, else LANG),
// digit runs compared by numeric value, case deciding only between names that differ in nothing
// else. A key is computed once per name so that ordering compares bytes.
struct CollationKey {
  std::string bytes;
  // The first eight bytes, big-endian, so most comparisons are one integer comparison.
  std::uint64_t prefix = 0;
};

CollationKey collationKey(std::string_view name);

inline int compareCollationKeys(const CollationKey& a, const CollationKey& b) {
  if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
  const int order = a.bytes.compare(b.bytes);
  return (order > 0) - (order < 0);
}

// The locale the names are ordered by, as ICU names it ("zh_CN", "en_US", "" for the root).
std::string collationLocaleName();

}  // namespace serifane
