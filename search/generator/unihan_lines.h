#pragma once

#include <optional>
#include <string_view>

namespace serifane::generator {

// One entry of a Unihan file, a line of three fields separated by tabs:
//
//   U+957F <tab> kXHC1983 <tab> 0121.040:cháng 1456.020:zhǎng
struct UnihanEntry {
  std::string_view codePoint;
  std::string_view field;
  std::string_view value;
};

// Nothing for a line that is no entry: a comment, a blank line.
std::optional<UnihanEntry> unihanEntry(std::string_view line);

// The code point written "U+957F"; nothing when the text is not one.
std::optional<char32_t> unihanCodePoint(std::string_view text);

}  // namespace serifane::generator
