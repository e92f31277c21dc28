#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/unistr.h>

namespace serifane {

// The plain path: ICU's transform to Latin script, then diacritics stripping, over the whole
// name. Han characters become toneless pinyin, one syllable per character, syllables separated
// by a space. Nothing when either transform is unavailable.
std::optional<std::string> latinTransliteration(std::string_view name);

// What the search keys of a name are derived from: its stripped Latin transliteration, or the
// name itself when a transform failed.
std::string transliterationBase(std::string_view name);

// The plain path in its two steps, for a caller that works on the text between them: the
// transform to Latin, diacritics kept; then the diacritics stripped. Each answers false, the text
// untouched, when its transform is unavailable.
bool transformToLatin(icu::UnicodeString& text);
bool stripDiacritics(icu::UnicodeString& text);

// Readies the transforms, having met the scripts family names are mostly written in (Han, kana,
// Hangul, Latin with diacritics), so that the first list built does not pay for setting them up.
void warmUpTransliteration();

// A Han-script letter of the Ideographic property: what the transform to Latin reads as one
// pinyin syllable.
bool isHanIdeograph(char32_t c);

// ICU's syllable of the ideograph alone, through the plain path.
std::string syllableOf(char32_t ideograph);

}  // namespace serifane
