#pragma once

#include <cstdint>
#include <span>

#include "platform/font_names.h"

namespace serifane::mac {

// The family names in a font's naming table (the OpenType and TrueType 'name' table, as the
// font file holds it): its typographic family names (name ID 16) first, then its family names
// (name ID 1), in every platform, encoding and language the table has them in, each once,
// decoded to UTF-8. The language is "en", "ja", "ko" and so on, Chinese with its region ("zh-cn",
// "zh-tw", "zh-hk"); a name in a language the table does not name, or in an encoding it cannot
// be read in, keeps an empty language or is left out. A damaged or truncated table gives the
// names that lie wholly inside it, and never reads beyond it.
platform::FontFamilyNames familyNamesInNameTable(std::span<const std::uint8_t> table);

}  // namespace serifane::mac
