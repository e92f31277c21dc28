#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace serifane {

// The plain path: ICU's transform to Latin script, then diacritics stripping, over the whole
// name. Han characters become toneless pinyin, one syllable per character, syllables separated
// by a space. Nothing when either transform is unavailable.
std::optional<std::string> latinTransliteration(std::string_view name);

// What the search keys of a name are derived from: its stripped Latin transliteration, or the
// name itself when a transform failed.
std::string transliterationBase(std::string_view name);

// Readies `sets` transform instances at once, each having met the scripts family names are
// mostly written in (Han, kana, Hangul, Latin with diacritics), so that lists built later on as
// many threads at once do not pay for building them.
void warmUpTransliteration(std::size_t sets);

// The pinyin syllable of each Han character met so far, for the fast path below.
using HanSyllables = std::unordered_map<char32_t, std::string>;

// The fast path, for names made of nothing but ASCII and Han ideographs: ASCII passes unchanged
// and each ideograph takes its memoised syllable, with a space before it when it follows an
// ideograph or an ASCII letter. This is what the plain path gives for such names (a test holds
// the two paths equal over the real names list and an exhaustive small alphabet); every other
// name (other scripts, or ideographs together with punctuation such as "." or "(", which the
// transform spaces out by rules of its own) answers nothing here and takes the plain path.
class FastTransliteration final {
 public:
  // The ideographs of the name still missing from `known`, when the fast path applies; nothing
  // when the name needs the plain path.
  static std::optional<std::u32string> missingSyllables(std::string_view name, const HanSyllables& known);
  static std::string syllableOf(char32_t ideograph);
  // Whether the fast path takes on this ideograph: a Han ideograph whose reading does not
  // depend on the next character.
  static bool takesFastPath(char32_t ideograph);
  // The transliteration base, when the fast path applies and `known` holds every syllable.
  static std::optional<std::string> base(std::string_view name, const HanSyllables& known);
};

}  // namespace serifane
