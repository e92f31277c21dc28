#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "search/han_syllable_table.h"

namespace serifane {

// Syllables learned from ICU, ideograph by ideograph.
using HanSyllables = std::unordered_map<char32_t, std::string>;

// The syllables the fast path reads ideographs with: the built-in table's where it has one, else
// those learned from ICU.
struct SyllableSource {
  const HanSyllableTable* table = nullptr;
  const HanSyllables* learned = nullptr;

  std::optional<std::string_view> of(char32_t ideograph) const;
  bool isHanIdeograph(char32_t c) const;
  // The Han ideographs of a name this source has no syllable for.
  std::u32string missingIn(std::string_view name) const;
};

// The fast path, for names made of nothing but ASCII and Han ideographs: ASCII passes unchanged
// and each ideograph takes its syllable, with a space before it when it follows an ideograph or
// an ASCII letter. This is what the plain path gives for such names (a test holds the two paths
// equal over the real names lists and an exhaustive small alphabet); every other name (other
// scripts, or ideographs together with punctuation such as "." or "(", which the transform
// spaces out by rules of its own) answers nothing here and takes the plain path.
class FastTransliteration final {
 public:
  FastTransliteration() = delete;

  // The ideographs of the name whose syllables `known` lacks, when the fast path applies;
  // nothing when the name needs the plain path.
  static std::optional<std::u32string> missingSyllables(std::string_view name, const SyllableSource& known);
  // Whether the fast path takes on this character: a Han ideograph whose reading does not
  // depend on the next character.
  static bool takesFastPath(char32_t c, const SyllableSource& known);
  // The transliteration base, when the fast path applies and `known` holds every syllable.
  static std::optional<std::string> base(std::string_view name, const SyllableSource& known);

  // The plain path for other names holding ideographs. ICU reads each ideograph, and each space
  // or digit next to one, by trying its Han rules one after the other, hundreds for most, some
  // ten microseconds a character. So each run of ideographs whose syllables `known` holds (and
  // of spaces between them) is replaced by one ideograph ICU reads at its first rules, whose
  // reading leaves a mark (á) where the run's syllables go; ICU still does the rest, the
  // spacing around the run included. The same as transliterationBase (a test holds them
  // equal); nothing when no ideograph can be replaced, or when the marks cannot be told apart
  // from an á of the name itself.
  static std::optional<std::string> markedBase(std::string_view name, const SyllableSource& known);
};

}  // namespace serifane
