#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "search/icu_stamp.h"

namespace serifane {

// The syllable ICU's transform to Latin gives each ideograph of the CJK Unified Ideographs block
// (where nearly all the ideographs of family names are), computed when the program was built
// with the ICU it links. Asking ICU instead costs several microseconds an ideograph, and some
// 150 milliseconds to set its transform up first.
class HanSyllableTable final {
 public:
  // The table, when the ICU this process runs with is the one it was computed with (checked
  // once, on first use); nothing otherwise, and ICU is asked instead.
  static const HanSyllableTable* builtIn();
  // Whether a table computed with the ICU stamped `built` holds for the one stamped `running`.
  static bool holdsFor(const IcuStamp& built, const std::optional<IcuStamp>& running);
  static IcuStamp builtInStamp();

  // Whether the code point lies in the table's block.
  static bool covers(char32_t c);
  // ICU's syllable of the ideograph alone, tone marks stripped; nothing for a code point outside
  // the block or not a Han ideograph.
  std::optional<std::string_view> syllableOf(char32_t c) const;

 private:
  HanSyllableTable() = default;
};

// The readings of a character that has several in common use, as people type them (toneless,
// ü written v: 长 chang zhang, 绿 lu lv, 女 nv), ICU's own among them or not; empty for other
// characters. These come from Unihan and hold whatever the ICU.
std::span<const std::uint16_t> commonReadingsOf(char32_t c);
std::string_view readingText(std::uint16_t reading);

}  // namespace serifane
