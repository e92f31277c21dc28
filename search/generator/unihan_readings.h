#pragma once

#include <istream>
#include <map>
#include <set>
#include <string>

namespace serifane::generator {

// Unihan's common modern readings of each character (its kXHC1983 field, which follows the
// standard dictionary of modern Chinese), spelled as people type them: toneless, ü written v.
using CommonReadings = std::map<char32_t, std::set<std::string>>;

// Reads Unihan_Readings.txt; lines of other fields are skipped. Nothing when a kXHC1983 line is
// damaged, with the line number in `error`.
bool readCommonReadings(std::istream& in, CommonReadings& readings, std::string& error);

// A pinyin syllable with tone marks as typed: "lǜ" gives lv, "zhǎng" zhang, "ê̄" e.
std::string typedSpelling(const std::string& syllable);

}  // namespace serifane::generator
