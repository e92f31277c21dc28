#include "search/generator/unihan_variants.h"

#include <sstream>

#include "search/generator/unihan_lines.h"

namespace serifane::generator {

bool readVariantPairs(std::istream& in, std::vector<VariantPair>& pairs, std::string& error) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // U+83EF <tab> kSimplifiedVariant <tab> U+534E
    const auto entry = unihanEntry(line);
    if (!entry) continue;
    const bool simplified = entry->field == "kSimplifiedVariant";
    if (!simplified && entry->field != "kTraditionalVariant") continue;
    const auto character = unihanCodePoint(entry->codePoint);
    if (!character) {
      error = "line " + std::to_string(number) + ": cannot read the code point";
      return false;
    }
    std::istringstream variants{std::string(entry->value)};
    int count = 0;
    for (std::string text; variants >> text; ++count) {
      const auto variant = unihanCodePoint(text);
      if (!variant) {
        error = "line " + std::to_string(number) + ": cannot read the variant '" + text + "'";
        return false;
      }
      if (*variant == *character) continue;
      pairs.push_back(simplified ? VariantPair{*character, *variant} : VariantPair{*variant, *character});
    }
    if (count == 0) {
      error = "line " + std::to_string(number) + ": no variant";
      return false;
    }
  }
  return true;
}

}  // namespace serifane::generator
