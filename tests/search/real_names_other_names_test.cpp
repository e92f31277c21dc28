// Other names over the real names list: whatever a user types, the rows without other names stay
// exactly as they were, and the rows other names find only come after them (in the search as
// names are written: the rows of the other script form come after those of other names, see
// real_names_script_variants_test.cpp); and the scans keep exactly the items a plain search of
// every key of every item keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "search/family_names.h"
#include "search/item_cache.h"
#include "search/query_matches.h"
#include "search/script_variants.h"
#include "search/serifane_engine.h"
#include "search/text_folding.h"
#include "tests/search/real_names.h"
#include "tests/support/test_data.h"

namespace serifane {
namespace {

// A fifth of the families with two names each, taken from families far away in the list, so that
// many queries gain rows.
FamilyNames borrowedOtherNames(const std::vector<std::string>& names) {
  FamilyNames otherNames;
  for (std::size_t i = 0; i < names.size(); i += 5) {
    otherNames.add(names[i], names[(i * 7 + 101) % names.size()]);
    otherNames.add(names[i], names[(i * 13 + 977) % names.size()]);
  }
  return otherNames;
}

// What users type on the way to a family, by any of its names: the beginnings of its compact name,
// pinyin and initials, and a word followed by the beginning of the next.
std::set<std::string> typedQueries(const std::vector<std::string>& names, const FamilyNames& otherNames) {
  constexpr std::size_t kLongestBeginning = 6;
  std::set<std::string> queries;
  auto cut = [&](const std::string& name) {
    const FontItem item(name);
    for (const auto key : {item.compactName(), item.pinyin(), item.wordInitials(), item.camelInitials()}) {
      for (std::size_t length = 1; length <= std::min(key.size(), kLongestBeginning); ++length) {
        queries.emplace(key.substr(0, length));
      }
    }
    std::istringstream words(name);
    std::string first, second;
    if (words >> first >> second) {
      for (std::size_t length = 1; length <= second.size(); ++length) queries.emplace(first + " " + second.substr(0, length));
    }
  };
  for (const auto& name : names) {
    cut(name);
    for (const auto& other : otherNames.of(name)) cut(other);
  }
  return queries;
}

struct Gain {
  std::size_t queries = 0;
  std::size_t rows = 0;
};

// Checks every query; returns how many queries gained rows, and how many rows they gained.
Gain checkRowsWithoutNamesArePrefix(const FontList& without, const FontList& with, const std::set<std::string>& queries,
                                    const std::vector<std::string>& recent) {
  Gain gain;
  for (const auto& query : queries) {
    const auto before = SerifaneEngine::filter(without, query, recent);
    const auto after = SerifaneEngine::filter(with, query, recent);
    EXPECT_GE(after.size(), before.size()) << query;
    if (after.size() < before.size()) return gain;
    for (std::size_t row = 0; row < before.size(); ++row) {
      EXPECT_EQ(after[row].name(), before[row].name()) << query << " row " << row;
      EXPECT_EQ(after.foundByName(row), "") << query << " row " << row;
    }
    for (std::size_t row = before.size(); row < after.size(); ++row) {
      EXPECT_NE(after.foundByName(row), "") << query << " row " << row << " " << after[row].name();
    }
    if (::testing::Test::HasFailure()) return gain;
    gain.queries += after.size() > before.size() ? 1 : 0;
    gain.rows += after.size() - before.size();
  }
  return gain;
}

// How an item is kept by a plain search of every key it has: through its own keys, the keys of
// other readings of its characters, those of another name, or its name in the other script form
// (the compact name folded, for the needle folded), the best class that holds the compact query
// or, for two or more tokens, in which every token is held somewhere.
QueryMatches::KeptBy plainlyKeptBy(const FontList& list, std::size_t i, const std::string& compactQuery,
                                    const std::vector<std::string>& tokens) {
  auto classHolding = [&](const std::string& needle) {
    if (list[i].matchesToken(needle)) return QueryMatches::kOwnKeys;
    const auto readings = list[i].otherReadingKeys();
    if (std::any_of(readings.begin(), readings.end(),
                    [&](const std::string& key) { return key.find(needle) != std::string::npos; })) {
      return QueryMatches::kOtherReadings;
    }
    const auto others = list.otherNamesOf(i);
    if (std::any_of(others.begin(), others.end(), [&](const FontItem& name) { return name.matchesToken(needle); })) {
      return QueryMatches::kOtherNames;
    }
    const auto folded = scriptFoldedIfDifferent(needle).value_or(needle);
    const auto variant = list[i].scriptVariantKey();
    if (list[i].matchesToken(folded) || variant.find(folded) != std::string_view::npos) return QueryMatches::kOtherScript;
    return QueryMatches::kNotKept;
  };
  const auto byQuery = classHolding(compactQuery);
  if (tokens.size() < 2) return byQuery;
  auto byTokens = QueryMatches::kOwnKeys;
  for (const auto& token : tokens) {
    const auto by = classHolding(token);
    if (by == QueryMatches::kNotKept) return byQuery;
    byTokens = std::max(byTokens, by);
  }
  return byQuery == QueryMatches::kNotKept ? byTokens : std::min(byQuery, byTokens);
}

class RealNamesOtherNamesTest : public ::testing::Test {
 protected:
  const std::vector<std::string> names = testing::fontFamilyNames("font-families.txt");
  const std::vector<std::string> recent{"文泉驿正黑", "思源宋体", "PingFang SC", "汉仪长宋简", "Hiragino Sans GB"};
  ItemCache cache;
  const FontList without = buildFontItems(names, cache);
  const FontList withoutAsWritten = buildFontItems(names, cache, {}, ScriptForms::kAsWritten);
};

TEST_F(RealNamesOtherNamesTest, RealOtherNamesOnlyAddRowsAtTheEnd) {
  const auto otherNames = realOtherNames();
  const auto with = buildFontItems(names, cache, otherNames, ScriptForms::kAsWritten);
  const auto queries = typedQueries(names, otherNames);
  const auto gain = checkRowsWithoutNamesArePrefix(withoutAsWritten, with, queries, recent);
  std::cout << queries.size() << " queries, " << gain.queries << " of them with " << gain.rows
            << " rows more through other names\n";
  EXPECT_GT(queries.size(), 10000u);
  EXPECT_GT(gain.queries, 500u);
}

TEST_F(RealNamesOtherNamesTest, BorrowedNamesOfAFifthOfTheFamiliesOnlyAddRowsAtTheEnd) {
  const auto otherNames = borrowedOtherNames(names);
  const auto with = buildFontItems(names, cache, otherNames, ScriptForms::kAsWritten);
  const auto queries = typedQueries(names, {});
  const auto gain = checkRowsWithoutNamesArePrefix(withoutAsWritten, with, queries, recent);
  std::cout << queries.size() << " queries, " << gain.queries << " of them with " << gain.rows
            << " rows more through other names\n";
  EXPECT_GT(gain.queries, 5000u);
}

TEST_F(RealNamesOtherNamesTest, TheScansKeepWhatAPlainSearchOfEveryKeyKeeps) {
  const auto with = buildFontItems(names, cache, borrowedOtherNames(names));
  const auto typed = typedQueries(names, {});
  std::vector<std::string> queries{"s", "hei", "han sans sc", "songti", "source sans", "宋体", "sf display"};
  // Every 17th typed query, and every letter and digit, which the signatures alone decide.
  std::size_t n = 0;
  for (const auto& query : typed) {
    if (n++ % 17 == 0) queries.push_back(query);
  }
  for (const char c : std::string("abcdefghijklmnopqrstuvwxyz0123456789")) queries.emplace_back(1, c);
  for (const auto* list : {&without, &with}) {
    for (const auto& query : queries) {
      const auto compactQuery = compactQueryString(query);
      std::vector<std::string> tokens;
      std::istringstream pieces(query);
      for (std::string piece; pieces >> piece;) tokens.push_back(compactQueryString(piece));
      const QueryMatches matches(list->index(), compactQuery, tokens);
      std::vector<std::uint32_t> expected;
      for (std::uint32_t i = 0; i < list->size(); ++i) {
        const auto by = plainlyKeptBy(*list, i, compactQuery, tokens);
        if (by == QueryMatches::kNotKept) continue;
        expected.push_back(i);
        ASSERT_EQ(matches.keptBy(i), by) << query << ": " << (*list)[i].name();
      }
      ASSERT_EQ(matches.kept(), expected) << query;
    }
  }
}

TEST_F(RealNamesOtherNamesTest, FamiliesAreFoundByTheNamesTheMenuDoesNotShow) {
  const auto with = buildFontItems(names, cache, realOtherNames());
  auto foundBy = [&](const std::string& query, const std::string& family) {
    const auto ranked = SerifaneEngine::filter(with, query, {});
    for (std::size_t row = 0; row < ranked.size(); ++row) {
      if (ranked[row].name() == family) return std::string(ranked.foundByName(row));
    }
    return std::string("(not found)");
  };
  EXPECT_EQ(foundBy("冬青", "Hiragino Sans GB"), "冬青黑体简体中文");
  EXPECT_EQ(foundBy("hiragino", "冬青黑体简体中文"), "Hiragino Sans GB");
  EXPECT_EQ(foundBy("文泉驛", "文泉驿正黑"), "文泉驛正黑");
  EXPECT_EQ(foundBy("zen hei", "文泉驿正黑"), "WenQuanYi Zen Hei");
  EXPECT_EQ(foundBy("pingfang", "苹方-简"), "");
}

}  // namespace
}  // namespace serifane
