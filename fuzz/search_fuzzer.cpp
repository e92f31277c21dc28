// libFuzzer target for the search core: arbitrary bytes as family names, their other names, a
// query and a recent list. Build with -DSERIFANE_WITH_FUZZERS=ON (Clang), run
// build/fuzz/search_fuzzer fuzz/corpus/search.
//
// Input layout: lines separated by '\n'; the first line is the query, lines starting with '*'
// are recent names (without the '*'), lines starting with '=' are lines of a names file
// (without the '='), the others are family names.
//
// Invariants, beside the keys: in the search as names are written, the rows of the query without
// other names are the first rows with them, and exactly the rows after them tell the other name
// that found them; and in either script form, the rows as written are the first rows, telling
// the same names.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "search/family_names.h"
#include "search/item_cache.h"
#include "search/serifane_engine.h"
#include "search/text_folding.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> names, recent;
  std::string query, namesFile;
  bool first = true;
  for (std::size_t start = 0; start <= input.size();) {
    auto end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const auto line = input.substr(start, end - start);
    if (first) {
      query = line;
      first = false;
    } else if (!line.empty() && line[0] == '*') {
      recent.emplace_back(line.substr(1));
    } else if (!line.empty() && line[0] == '=') {
      namesFile.append(line.substr(1)).push_back('\n');
    } else {
      names.emplace_back(line);
    }
    start = end + 1;
  }

  serifane::ItemCache cache;
  const auto list = serifane::buildFontItems(names, cache);
  check(list.size() <= names.size());
  for (const auto& item : list) {
    // The list builder's fast path must give the same keys as the item built on its own.
    const serifane::FontItem alone(item.name());
    check(item == alone);
    check(item.otherReadingKeys() == alone.otherReadingKeys());
    check(item.scriptVariantKey() == alone.scriptVariantKey());
    check(item.matchesToken(item.compactName()));
  }
  const auto ranked = serifane::SerifaneEngine::filter(list, query, recent);
  check(ranked.size() <= list.size());
  const auto compact = serifane::compactQueryString(query);
  for (const auto& item : ranked) {
    (void)item.matchTier(compact);
  }
  if (compact.empty()) check(ranked.size() == list.size());

  std::istringstream namesIn(namesFile);
  const auto otherNames = serifane::readFamilyNames(namesIn).names;
  using serifane::ScriptForms;
  auto rank = [&](const serifane::FamilyNames& familyNames, ScriptForms forms) {
    return serifane::SerifaneEngine::filter(serifane::buildFontItems(names, cache, familyNames, forms), query, recent);
  };
  const auto asWritten = rank({}, ScriptForms::kAsWritten);
  const auto namedAsWritten = rank(otherNames, ScriptForms::kAsWritten);
  check(namedAsWritten.size() >= asWritten.size());
  for (std::size_t row = 0; row < namedAsWritten.size(); ++row) {
    const bool before = row < asWritten.size();
    check(!before || namedAsWritten[row].name() == asWritten[row].name());
    check(namedAsWritten.foundByName(row).empty() == before);
  }
  const auto named = rank(otherNames, ScriptForms::kEither);
  check(named.size() >= namedAsWritten.size() && ranked.size() >= asWritten.size());
  for (std::size_t row = 0; row < namedAsWritten.size(); ++row) {
    check(named[row].name() == namedAsWritten[row].name());
    check(named.foundByName(row) == namedAsWritten.foundByName(row));
  }
  return 0;
}
