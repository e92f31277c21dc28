#include "search/utf8.h"

#include <unicode/utf8.h>

#include <algorithm>

namespace serifane::utf8 {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isAsciiOrUnifiedIdeographs(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    // U+4E00 is E4 B8 80, U+9FFF is E9 BF BF.
    if (i + 2 >= size || bytes[i] < 0xE4 || bytes[i] > 0xE9 || bytes[i + 1] > 0xBF || bytes[i + 2] < 0x80 ||
        bytes[i + 2] > 0xBF || bytes[i + 1] < (bytes[i] == 0xE4 ? 0xB8 : 0x80)) {
      return false;
    }
    i += 3;
  }
  return true;
}

bool isValid(std::string_view text) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

std::string repaired(std::string_view text) {
  if (isAscii(text) || isValid(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    append(out, c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
  }
  return out;
}

icu::UnicodeString toUnicode(std::string_view text) {
  // fromUTF8 replaces invalid sequences with U+FFFD itself.
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string fromUnicode(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

void append(std::string& out, char32_t scalar) {
  uint8_t buffer[U8_MAX_LENGTH];
  int32_t length = 0;
  UBool error = false;
  U8_APPEND(buffer, length, U8_MAX_LENGTH, static_cast<UChar32>(scalar), error);
  if (error) return;
  out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}

}  // namespace serifane::utf8
