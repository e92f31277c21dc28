#include "search/serifane_engine.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>
#include <vector>

#include "search/item_cache.h"

namespace serifane {
namespace {

using Names = std::vector<std::string>;

std::vector<FontItem> itemsOf(const Names& names) {
  std::vector<FontItem> items;
  for (const auto& name : names) items.emplace_back(name);
  return items;
}

template <typename List>
Names namesOf(const List& items) {
  Names names;
  for (const auto& item : items) names.push_back(item.name());
  return names;
}

struct FilterCase {
  const char* description;
  Names items;  // in this input order
  std::string query;
  Names recent;
  Names expected;
  friend void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.description; }
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, KeepsAndOrdersTheMatchingFamilies) {
  const auto& c = GetParam();
  EXPECT_EQ(namesOf(SerifaneEngine::filter(itemsOf(c.items), c.query, c.recent)), c.expected) << c.description;
}

const Names kSongti{"思源宋体", "宋体", "华文宋体"};
const Names kSf{"SF-Pro-Display", "SF Mono", "Songti SC"};
// A name whose compact form is a key of over 255 bytes; its initials zss come after it.
const std::string kLongName = "Z" + std::string(300, 'x') + " Sans Serif";

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTest,
    ::testing::Values(
        FilterCase{"exact first, then the recent family, then the other tier-2 match", kSongti, "宋体", {"思源宋体"},
                   {"宋体", "思源宋体", "华文宋体"}},
        FilterCase{"without recents, tier 2 is in name order", {"b Songti", "a Songti", "Songti"}, "songti", {},
                   {"Songti", "a Songti", "b Songti"}},
        FilterCase{"an empty query lists everything, recent first in recent order",
                   {"Charlie", "Alpha", "Bravo", "Delta"}, "", {"Delta", "Bravo"}, {"Delta", "Bravo", "Alpha", "Charlie"}},
        FilterCase{"only spaces is the empty query", {"B", "A"}, "   ", {}, {"A", "B"}},
        FilterCase{"a lone hyphen is the empty query", {"B", "A"}, "-", {"B"}, {"B", "A"}},
        FilterCase{"a query of only separators and ideographic spaces is the empty query", {"B", "A"}, " _-./\u3000", {},
                   {"A", "B"}},
        FilterCase{"a recent family that does not match is not shown", kSongti, "华文", {"宋体"}, {"华文宋体"}},
        FilterCase{"a recent family never jumps a better tier", {"Songti SC", "Songti", "Song Myung"}, "songti",
                   {"Songti SC"}, {"Songti", "Songti SC"}},
        FilterCase{"two tokens get a second chance across keys", kSf, "sf display", {}, {"SF-Pro-Display"}},
        FilterCase{"one token has no second chance", kSf, "sfd", {}, {}},
        FilterCase{"tokens may match different keys", {"思源宋体 Heavy", "思源黑体 Heavy"}, "syst heavy", {},
                   {"思源宋体 Heavy"}},
        FilterCase{"a hyphen inside a piece does not split it", kSf, "sf-pro display", {}, {"SF-Pro-Display"}},
        FilterCase{"digit runs compare by value and case is ignored", {"font 10", "Font 2", "FONT 1"}, "font", {},
                   {"FONT 1", "Font 2", "font 10"}},
        FilterCase{"a pinyin prefix outranks letters inside Latin names", {"PingFang SC", "思源宋体", "Hiragino Sans"},
                   "s", {}, {"思源宋体", "Hiragino Sans", "PingFang SC"}},
        FilterCase{"a key after a very long one keeps its tier", {"Azss Mono", kLongName}, "zss", {},
                   {kLongName, "Azss Mono"}},
        FilterCase{"a query matching nothing gives nothing", kSongti, "zzz", {"宋体"}, {}},
        FilterCase{"recent names not in the list and repeats are harmless", kSongti, "", {"Gone", "宋体", "Gone", "宋体"},
                   {"宋体", "华文宋体", "思源宋体"}},
        FilterCase{"a name listed twice in the recent list ranks by its newest position", {"A", "B", "C"}, "",
                   {"C", "A", "C"}, {"C", "A", "B"}},
        FilterCase{"recent names match canonically equivalent item names", {"Cafe\u0301", "Bistro"}, "",
                   {"Caf\u00E9"}, {"Cafe\u0301", "Bistro"}},
        FilterCase{"recent names are not folded: case matters", {"Alpha", "Beta"}, "", {"BETA"}, {"Alpha", "Beta"}},
        FilterCase{"an invalid query is searched as written, without crashing", {"A\xff"}, "a\xff", {}, {"A\xff"}},
        FilterCase{"a full-width query finds the ASCII name", {"Ping Sans", "Other"}, "ＰＩＮＧ", {}, {"Ping Sans"}},
        // Each piece alone is a lone jamo that no name holds; without the space they compose to 가.
        FilterCase{"pieces that compose across the space find what the whole text matches", {"가나 Sans", "Other"},
                   "\u1100 \u1161", {}, {"가나 Sans"}}));

const Names kChangSong{"汉仪长宋简", "汉仪中宋简", "Comic Sans"};
const Names kNv{"女书体", "努力体", "Envy Sans", "绿茶宋", "略体"};

INSTANTIATE_TEST_SUITE_P(
    OtherReadings, FilterTest,
    ::testing::Values(
        FilterCase{"another reading of a character finds the name", kChangSong, "changsong", {}, {"汉仪长宋简"}},
        FilterCase{"so do the initials read that way", kChangSong, "hycs", {}, {"汉仪长宋简"}},
        FilterCase{"ICU's reading still finds it", kChangSong, "zhangsong", {}, {"汉仪长宋简"}},
        FilterCase{"a family kept only by another reading comes after every other match", kChangSong, "cs", {},
                   {"Comic Sans", "汉仪长宋简"}},
        FilterCase{"even when it is recent", kChangSong, "cs", {"汉仪长宋简"}, {"Comic Sans", "汉仪长宋简"}},
        FilterCase{"among themselves they go by recent position, then name",
                   {"汉仪长宋简", "汉仪长宋繁", "Changsong Sans"}, "changsong", {"汉仪长宋繁"},
                   {"Changsong Sans", "汉仪长宋繁", "汉仪长宋简"}},
        FilterCase{"two tokens may meet a key and a key of another reading", {"方正字迹-长江行书", "方正行书"},
                   "chang xingshu", {}, {"方正字迹-长江行书"}},
        FilterCase{"two tokens may both need other readings", {"方正字迹-长江行书"}, "chang hangshu", {},
                   {"方正字迹-长江行书"}},
        FilterCase{"characters meet the name's own key where the pinyin needs another reading",
                   {"方正字迹-长江行书", "方正行书"}, "字迹 hangshu", {}, {"方正字迹-长江行书"}},
        FilterCase{"a family its own keys keep stays in its tier though another reading matches too",
                   {"汉仪江星书", "方正字迹-长江行书"}, "jiang xingshu", {}, {"方正字迹-长江行书", "汉仪江星书"}},
        FilterCase{"谁 read shui finds the name", {"文鼎谁的字体", "文鼎水的字体"}, "shuide", {}, {"文鼎水的字体", "文鼎谁的字体"}},
        FilterCase{"ü typed v", kNv, "nv", {}, {"Envy Sans", "女书体"}},
        FilterCase{"ü typed u keeps finding it through its own pinyin", {"Zanu Sans", "女书体"}, "nu", {},
                   {"女书体", "Zanu Sans"}},
        FilterCase{"lv finds 绿", kNv, "lvcha", {}, {"绿茶宋"}},
        FilterCase{"lve finds 略", kNv, "lve", {}, {"略体"}},
        FilterCase{"a rare reading finds nothing", {"汉仪楷体繁", "方正繁体"}, "po", {}, {}}));

TEST(FilterOrderTest, StableForNamesThatCompareEqual) {
  // Canonically equivalent names collate equal: their input order stays, whatever the order of the input.
  const auto items = itemsOf({"Cafe\u0301 X", "Caf\u00E9 X", "Abc"});
  EXPECT_EQ(namesOf(SerifaneEngine::filter(items, "", {})), (Names{"Abc", "Cafe\u0301 X", "Caf\u00E9 X"}));
  const auto reversed = itemsOf({"Caf\u00E9 X", "Cafe\u0301 X", "Abc"});
  EXPECT_EQ(namesOf(SerifaneEngine::filter(reversed, "", {})), (Names{"Abc", "Caf\u00E9 X", "Cafe\u0301 X"}));
}

TEST(FilterOrderTest, AnyInputOrderGivesTheOrderOfTheSortedList) {
  Names names{"Songti SC", "宋体", "Songti TC", "思源宋体", "STSong", "Song 10", "Song 9", "songti", "华文宋体"};
  ItemCache cache;
  const auto sorted = buildFontItems(names, cache);
  const Names recent{"Songti TC", "华文宋体"};
  for (const std::string query : {"", "song", "宋体", "s", "song ti"}) {
    const auto expected = namesOf(SerifaneEngine::filter(sorted, query, recent));
    std::vector<FontItem> shuffled = sorted.items();
    for (int round = 0; round < 5; ++round) {
      std::rotate(shuffled.begin(), shuffled.begin() + 2, shuffled.end());
      std::swap(shuffled[1], shuffled[4]);
      EXPECT_EQ(namesOf(SerifaneEngine::filter(shuffled, query, recent)), expected) << "query '" << query << "'";
    }
  }
}

TEST(FilterOrderTest, TheInputListIsNotChanged) {
  const auto items = itemsOf({"B", "A"});
  SerifaneEngine::filter(items, "", {"A"});
  EXPECT_EQ(namesOf(items), (Names{"B", "A"}));
}

}  // namespace
}  // namespace serifane
