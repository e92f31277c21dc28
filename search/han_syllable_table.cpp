#include "search/han_syllable_table.h"

#include <algorithm>

#include "search/han_tables.h"

namespace serifane {

using namespace han_tables;

const HanSyllableTable* HanSyllableTable::builtIn() {
  static const HanSyllableTable table;
  static const bool holds = holdsFor(builtInStamp(), runningIcuStamp());
  return holds ? &table : nullptr;
}

bool HanSyllableTable::holdsFor(const IcuStamp& built, const std::optional<IcuStamp>& running) {
  return running && *running == built;
}

IcuStamp HanSyllableTable::builtInStamp() { return {kIcuVersion, kIcuRulesHash}; }

bool HanSyllableTable::covers(char32_t c) { return c >= kFirstIdeograph && c <= kLastIdeograph; }

std::optional<std::string_view> HanSyllableTable::syllableOf(char32_t c) const {
  if (!covers(c)) return std::nullopt;
  const auto syllable = kIdeographSyllables[c - kFirstIdeograph] & ~(kHasReadings | kHasScriptVariant);
  if (syllable == kNoSyllable) return std::nullopt;
  return readingText(syllable);
}

std::span<const std::uint16_t> commonReadingsOf(char32_t c) {
  if (HanSyllableTable::covers(c) && !(kIdeographSyllables[c - kFirstIdeograph] & kHasReadings)) return {};
  const auto* end = kReadings + kReadingsCount;
  const auto* found = std::lower_bound(kReadings, end, c, [](const Readings& r, char32_t key) { return r.ideograph < key; });
  if (found == end || found->ideograph != c) return {};
  return {kReadingSyllables + found->first, found->count};
}

std::string_view readingText(std::uint16_t reading) {
  return {kSyllableText + kSyllableStarts[reading], static_cast<std::size_t>(kSyllableStarts[reading + 1] - kSyllableStarts[reading])};
}

}  // namespace serifane
