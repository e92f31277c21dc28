// libFuzzer target for the reader of fonts' naming tables, which the Mac reads from every font
// the system has, damaged ones included. Build with -DSERIFANE_WITH_FUZZERS=ON (Clang), run
// build/fuzz/name_table_fuzzer fuzz/corpus/name_table.
//
// Invariants: every name is well-formed UTF-8, not empty, and given once; every language is in
// lower case with "-"; and a table cut short gives no name the whole table does not give.

#include <unicode/utf8.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/mac/name_table.h"

namespace {

using serifane::fuzz::check;

bool isWellFormed(const std::string& text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

bool isLanguageTag(const std::string& language) {
  return std::none_of(language.begin(), language.end(), [](char c) { return c == '_' || (c >= 'A' && c <= 'Z'); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> table(data, size);
  const auto names = serifane::mac::familyNamesInNameTable(table);
  for (std::size_t i = 0; i < names.size(); ++i) {
    check(!names[i].name.empty() && isWellFormed(names[i].name) && isLanguageTag(names[i].language));
    for (std::size_t j = 0; j < i; ++j) check(names[j].name != names[i].name);
  }
  const auto cut = serifane::mac::familyNamesInNameTable(table.first(size / 2));
  for (const auto& name : cut) {
    check(std::any_of(names.begin(), names.end(), [&](const auto& whole) { return whole.name == name.name; }));
  }
  return 0;
}
