#pragma once

#include <string>
#include <string_view>

#include "search/text_storage.h"

namespace serifane {

// Whitespace as the search understands it: Unicode general category Z (space, line and
// paragraph separators, U+3000 among them), U+0009 to U+000D and U+0085.
bool isSearchWhitespace(char32_t c);

// The four ASCII characters that separate words in family names and vanish from compact keys.
constexpr bool isWordPunctuation(char32_t c) { return c == U'-' || c == U'.' || c == U'/' || c == U'_'; }

// Folds case, diacritics and width the same way whatever the user's locale (no Turkish dotless i),
// then trims whitespace from both ends. The result is NFC. Invalid UTF-8 reads as U+FFFD.
std::string normalized(std::string_view text);

// normalized, then without any whitespace and without "-", ".", "/" and "_". The result is NFC,
// so byte equality of two compact strings is canonical equivalence of what they came from.
std::string compactQueryString(std::string_view text);
// The same, appended to `out`.
void appendCompactQueryString(std::string_view text, TextStorage& out);

}  // namespace serifane
