#include "search/generator/unihan_lines.h"

#include <charconv>
#include <cstdint>

namespace serifane::generator {

std::optional<UnihanEntry> unihanEntry(std::string_view line) {
  const auto firstTab = line.find('\t');
  const auto secondTab = line.find('\t', firstTab + 1);
  if (!line.starts_with("U+") || firstTab == std::string_view::npos || secondTab == std::string_view::npos) {
    return std::nullopt;
  }
  return UnihanEntry{line.substr(0, firstTab), line.substr(firstTab + 1, secondTab - firstTab - 1), line.substr(secondTab + 1)};
}

std::optional<char32_t> unihanCodePoint(std::string_view text) {
  if (!text.starts_with("U+") || text.size() < 6 || text.size() > 8) return std::nullopt;
  std::uint32_t codePoint = 0;
  const auto parsed = std::from_chars(text.data() + 2, text.data() + text.size(), codePoint, 16);
  if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || codePoint > 0x10FFFF) return std::nullopt;
  return static_cast<char32_t>(codePoint);
}

}  // namespace serifane::generator
