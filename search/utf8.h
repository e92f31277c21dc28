#pragma once

#include <string>
#include <string_view>

#include <unicode/unistr.h>

namespace serifane::utf8 {

// True when every byte is below 0x80.
bool isAscii(std::string_view text);

// The text with every invalid UTF-8 sequence (including encoded surrogates) replaced by U+FFFD.
std::string repaired(std::string_view text);
bool isValid(std::string_view text);

icu::UnicodeString toUnicode(std::string_view text);
std::string fromUnicode(const icu::UnicodeString& text);

// Appends one scalar value, encoded as UTF-8.
void append(std::string& out, char32_t scalar);

}  // namespace serifane::utf8
