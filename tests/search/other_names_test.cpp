// Families found by the other names they have beside their menu titles.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "search/family_names.h"
#include "search/item_cache.h"
#include "search/serifane_engine.h"
#include "tests/search/shown_rows.h"

namespace serifane {
namespace {

using Names = std::vector<std::string>;
using OtherNames = std::vector<std::pair<std::string, Names>>;

FamilyNames familyNames(const OtherNames& table) {
  FamilyNames names;
  for (const auto& [family, others] : table) {
    for (const auto& other : others) names.add(family, other);
  }
  return names;
}

struct OtherNamesCase {
  const char* description;
  Names items;
  OtherNames otherNames;
  std::string query;
  Names recent;
  Names expected;
  friend void PrintTo(const OtherNamesCase& c, std::ostream* os) { *os << c.description; }
};

class OtherNamesTest : public ::testing::TestWithParam<OtherNamesCase> {};

TEST_P(OtherNamesTest, FindFamiliesInTheLastTierNamingTheNameThatFoundThem) {
  const auto& c = GetParam();
  ItemCache cache;
  const auto list = buildFontItems(c.items, cache, familyNames(c.otherNames));
  EXPECT_EQ(rowsOf(SerifaneEngine::filter(list, c.query, c.recent)), c.expected) << c.description;
}

const Names kWenQuanYi{"文泉驿正黑", "文泉驿微米黑", "Zen Maru Gothic", "Arial"};
const OtherNames kWenQuanYiNames{{"文泉驿正黑", {"WenQuanYi Zen Hei", "文泉驛正黑"}},
                                 {"文泉驿微米黑", {"WenQuanYi Micro Hei", "文泉驛微米黑"}}};
const Names kHiragino{"Hiragino Sans GB", "冬青黑体简体中文", "PingFang SC"};
const OtherNames kHiraginoNames{{"Hiragino Sans GB", {"冬青黑体简体中文", "冬青黑體簡體中文"}},
                                {"冬青黑体简体中文", {"Hiragino Sans GB"}},
                                {"PingFang SC", {"苹方-简", "蘋方-簡"}}};
// The first name holds only a token of "sans serif", the second the whole of it.
const Names kRound{"Gothic Std"};
const OtherNames kRoundNames{{"Gothic Std", {"Round Serif", "Round Sans Serif", "Gamma Gothic"}}};

INSTANTIATE_TEST_SUITE_P(
    Cases, OtherNamesTest,
    ::testing::Values(
        OtherNamesCase{"an English name finds the Chinese title", kWenQuanYi, kWenQuanYiNames, "zen hei", {},
                       {"文泉驿正黑 <- WenQuanYi Zen Hei"}},
        OtherNamesCase{"a traditional name finds the simplified titles, in name order", kWenQuanYi, kWenQuanYiNames,
                       "文泉驛", {}, {"文泉驿微米黑 <- 文泉驛微米黑", "文泉驿正黑 <- 文泉驛正黑"}},
        OtherNamesCase{"rows found by their own keys come first and name nothing", kWenQuanYi, kWenQuanYiNames, "zen",
                       {}, {"Zen Maru Gothic", "文泉驿正黑 <- WenQuanYi Zen Hei"}},
        OtherNamesCase{"the pinyin of another name finds the family", kHiragino, kHiraginoNames, "dongqing", {},
                       {"冬青黑体简体中文", "Hiragino Sans GB <- 冬青黑体简体中文"}},
        OtherNamesCase{"so do its initials and camel capitals", kHiragino, kHiraginoNames, "hsgb", {},
                       {"Hiragino Sans GB", "冬青黑体简体中文 <- Hiragino Sans GB"}},
        OtherNamesCase{"a Chinese name finds the Latin title", kHiragino, kHiraginoNames, "苹方", {},
                       {"PingFang SC <- 苹方-简"}},
        OtherNamesCase{"a family its own title finds names nothing, whatever names it has", kHiragino, kHiraginoNames,
                       "hiragino", {}, {"Hiragino Sans GB", "冬青黑体简体中文 <- Hiragino Sans GB"}},
        OtherNamesCase{"two tokens may meet the title and another name", kWenQuanYi, kWenQuanYiNames, "文泉驿 zen", {},
                       {"文泉驿正黑 <- WenQuanYi Zen Hei"}},
        OtherNamesCase{"two tokens may meet two other names; the row names the first that holds one", kWenQuanYi,
                       kWenQuanYiNames, "文泉驛 micro", {}, {"文泉驿微米黑 <- WenQuanYi Micro Hei"}},
        OtherNamesCase{"the row names the name that holds the whole query over an earlier one that holds a token",
                       kRound, kRoundNames, "sans serif", {}, {"Gothic Std <- Round Sans Serif"}},
        OtherNamesCase{"tokens met in two names name the first of them, whichever is typed first", kRound,
                       kRoundNames, "round gamma", {}, {"Gothic Std <- Round Serif"}},
        OtherNamesCase{"and typed the other way round, the same", kRound, kRoundNames, "gamma round", {},
                       {"Gothic Std <- Round Serif"}},
        OtherNamesCase{"a token no key of the family holds keeps it out", kWenQuanYi, kWenQuanYiNames, "zen micro", {},
                       {}},
        OtherNamesCase{"among themselves they go by recent position, then name", kWenQuanYi, kWenQuanYiNames,
                       "文泉驛", {"文泉驿正黑"}, {"文泉驿正黑 <- 文泉驛正黑", "文泉驿微米黑 <- 文泉驛微米黑"}},
        OtherNamesCase{"a recent family found only by another name stays in the last tier", kWenQuanYi, kWenQuanYiNames,
                       "zen", {"文泉驿正黑"}, {"Zen Maru Gothic", "文泉驿正黑 <- WenQuanYi Zen Hei"}},
        OtherNamesCase{"rows found by other names come after those found by other readings",
                       {"汉仪长宋简", "Serif Pro"}, {{"Serif Pro", {"Changsong Serif"}}}, "changsong", {},
                       {"汉仪长宋简", "Serif Pro <- Changsong Serif"}},
        OtherNamesCase{"the empty query lists every family and names nothing", kHiragino, kHiraginoNames, "", {"PingFang SC"},
                       {"PingFang SC", "Hiragino Sans GB", "冬青黑体简体中文"}},
        OtherNamesCase{"names of families not in the list are harmless", {"Arial"}, kWenQuanYiNames, "zen", {}, {}},
        OtherNamesCase{"a title matched canonically has its names", {"Cafe\u0301"}, {{"Caf\u00E9", {"Kaffeehaus"}}},
                       "kaffee", {}, {"Cafe\u0301 <- Kaffeehaus"}}));

TEST(OtherNamesRowsTest, RowsOutsideTheListNameNothing) {
  ItemCache cache;
  const auto list = buildFontItems(kWenQuanYi, cache, familyNames(kWenQuanYiNames));
  const auto ranked = SerifaneEngine::filter(list, "zen", {});
  ASSERT_EQ(ranked.size(), 2u);
  EXPECT_EQ(ranked.foundByName(2), "");
  EXPECT_EQ(ranked.foundByName(1000), "");
  EXPECT_EQ(RankedFonts().foundByName(0), "");
}

TEST(OtherNamesRowsTest, TheRankingOutlivesTheListAndItsNames) {
  RankedFonts ranked;
  {
    ItemCache cache;
    auto names = familyNames(kWenQuanYiNames);
    ranked = SerifaneEngine::filter(buildFontItems(kWenQuanYi, cache, names), "zen hei", {});
  }
  ASSERT_EQ(ranked.size(), 1u);
  EXPECT_EQ(ranked.foundByName(0), "WenQuanYi Zen Hei");
}

}  // namespace
}  // namespace serifane
