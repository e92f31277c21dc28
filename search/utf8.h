#pragma once

#include <string>
#include <string_view>

#include <unicode/unistr.h>

namespace serifane::utf8 {

// True when every byte is below 0x80.
bool isAscii(std::string_view text);

// True for valid UTF-8 of nothing but ASCII and ideographs of the CJK Unified Ideographs block
// (U+4E00 to U+9FFF), as most family names are. Those ideographs have no case, marks, width forms
// or decompositions: such a text is NFC, and folding changes its ASCII only.
bool isAsciiOrUnifiedIdeographs(std::string_view text);

// The text with every invalid UTF-8 sequence (including encoded surrogates) replaced by U+FFFD.
std::string repaired(std::string_view text);
bool isValid(std::string_view text);

icu::UnicodeString toUnicode(std::string_view text);
std::string fromUnicode(const icu::UnicodeString& text);

// Appends one scalar value, encoded as UTF-8.
void append(std::string& out, char32_t scalar);

}  // namespace serifane::utf8
