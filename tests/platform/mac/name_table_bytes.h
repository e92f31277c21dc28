#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font_names.h"

namespace serifane::platform {
inline void PrintTo(const FamilyName& name, std::ostream* out) {
  *out << '"' << name.name << "\" (" << name.language << ')';
}
}  // namespace serifane::platform

namespace serifane::mac::testing {

// One record of a naming table as a font file holds it.
struct NameRecord {
  std::uint16_t platform;
  std::uint16_t encoding;
  std::uint16_t language;
  std::uint16_t nameId;
  std::vector<std::uint8_t> bytes;
};

inline constexpr std::uint16_t kFamilyId = 1;
inline constexpr std::uint16_t kFullNameId = 4;
inline constexpr std::uint16_t kTypographicFamilyId = 16;

inline std::vector<std::uint8_t> utf16be(std::u16string_view text) {
  std::vector<std::uint8_t> bytes;
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
  }
  return bytes;
}

inline std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// A name on the Windows platform, UTF-16BE, in the language of a Windows language ID.
inline NameRecord windowsName(std::uint16_t nameId, std::uint16_t languageId, std::u16string_view text) {
  return {3, 1, languageId, nameId, utf16be(text)};
}

// A naming table holding the records in this order, and, when language tags are given, in format 1
// with those tags (UTF-16BE).
inline std::vector<std::uint8_t> nameTable(const std::vector<NameRecord>& records,
                                           const std::vector<std::u16string>& languageTags = {}) {
  std::vector<std::uint8_t> table;
  const auto put = [&](std::size_t value) {
    table.push_back(static_cast<std::uint8_t>(value >> 8));
    table.push_back(static_cast<std::uint8_t>(value & 0xFF));
  };
  const bool tagged = !languageTags.empty();
  const std::size_t storage =
      6 + records.size() * 12 + (tagged ? 2 + languageTags.size() * 4 : 0);
  std::vector<std::uint8_t> strings;
  put(tagged ? 1 : 0);
  put(records.size());
  put(storage);
  for (const auto& record : records) {
    put(record.platform);
    put(record.encoding);
    put(record.language);
    put(record.nameId);
    put(record.bytes.size());
    put(strings.size());
    strings.insert(strings.end(), record.bytes.begin(), record.bytes.end());
  }
  if (tagged) {
    put(languageTags.size());
    for (const auto& tag : languageTags) {
      const auto bytes = utf16be(tag);
      put(bytes.size());
      put(strings.size());
      strings.insert(strings.end(), bytes.begin(), bytes.end());
    }
  }
  table.insert(table.end(), strings.begin(), strings.end());
  return table;
}

}  // namespace serifane::mac::testing
