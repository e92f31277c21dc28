#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// A Han-script letter of the Ideographic property: what the transform to Latin reads as one
// pinyin syllable.
bool isHanIdeograph(char32_t c);

// ICU's syllable of the ideograph alone, through the plain path.
std::string syllableOf(char32_t ideograph);

}  // namespace serifane
