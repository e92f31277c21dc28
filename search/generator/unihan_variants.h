#pragma once

#include <istream>
#include <string>
#include <vector>

namespace serifane::generator {

// Two characters that are one character written in two scripts, as Unihan pairs them: the
// traditional form and the simplified one. Unihan tells each pair from both sides, in the
// kSimplifiedVariant field of the traditional character (華 U+83EF: U+534E) and the
// kTraditionalVariant field of the simplified one (华 U+534E: U+83EF); a character that is its
// own variant in the other script (体 U+4F53: U+4F53 U+9AD4) gives no pair for itself.
struct VariantPair {
  char32_t traditional;
  char32_t simplified;
  friend bool operator==(const VariantPair&, const VariantPair&) = default;
};

// Reads the pairs of Unihan_Variants.txt, each as often as Unihan tells it; lines of other
// fields are skipped. Nothing when a line of the two fields is damaged, with the line number in
// `error`.
bool readVariantPairs(std::istream& in, std::vector<VariantPair>& pairs, std::string& error);

}  // namespace serifane::generator
