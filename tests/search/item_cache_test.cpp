#include "search/item_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>


namespace serifane {
namespace {

using Names = std::vector<std::string>;

Names namesOf(const FontList& items) {
  Names names;
  for (const auto& item : items) names.push_back(item.name());
  return names;
}

TEST(BuildFontItemsTest, KeepsOneItemPerDistinctNameInNameOrder) {
  ItemCache cache;
  EXPECT_EQ(namesOf(buildFontItems({"B", "A", "B"}, cache)), (Names{"A", "B"}));
  EXPECT_EQ(cache.size(), 2u);
}

TEST(BuildFontItemsTest, CanonicallyEquivalentNamesAreOneFamily) {
  ItemCache cache;
  const auto items = buildFontItems({"Cafe\u0301", "Caf\u00E9"}, cache);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].name(), "Cafe\u0301");
  EXPECT_NE(cache.find("Caf\u00E9"), nullptr);
}

TEST(BuildFontItemsTest, OrdersDigitRunsByValueAndIgnoresCase) {
  ItemCache cache;
  EXPECT_EQ(namesOf(buildFontItems({"font 10", "Font 9", "FONT 100", "Font 1"}, cache)),
            (Names{"Font 1", "Font 9", "font 10", "FONT 100"}));
}

TEST(BuildFontItemsTest, ReopeningReusesTheCachedItems) {
  ItemCache cache;
  const auto first = buildFontItems({"思源宋体", "PingFang SC"}, cache);
  const auto second = buildFontItems({"PingFang SC", "思源宋体", "宋体"}, cache);
  EXPECT_EQ(cache.size(), 3u);
  ASSERT_EQ(second.size(), 3u);
  // The same records, not recomputed equal ones: their text is shared with the first list.
  for (const auto& item : first) {
    const auto* cached = cache.find(item.name());
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(&cached->name(), &item.name());
  }
}

TEST(BuildFontItemsTest, EmptyMenuGivesAnEmptyList) {
  ItemCache cache;
  EXPECT_TRUE(buildFontItems({}, cache).empty());
}

TEST(BuildFontItemsTest, BuiltItemsEqualItemsBuiltOneByOne) {
  // Enough names to spread the work over the cores, with every kind of name.
  Names names;
  for (int i = 0; i < 40; ++i) {
    names.push_back("Family " + std::to_string(i));
    names.push_back("方正字体" + std::to_string(i));
    names.push_back("ヒラギノ角ゴ " + std::to_string(i));
    names.push_back("重庆体" + std::to_string(i));
    names.push_back("汉仪长宋" + std::to_string(i));
  }
  ItemCache cache;
  const auto items = buildFontItems(names, cache);
  ASSERT_EQ(items.size(), names.size());
  for (const auto& item : items) {
    const FontItem alone(item.name());
    EXPECT_EQ(item, alone) << item.name();
    EXPECT_EQ(item.otherReadingKeys(), alone.otherReadingKeys()) << item.name();
  }
}

TEST(BuildFontItemsTest, CachesSharingOneMemoLearnEachIdeographOnce) {
  // Without the built-in table, as with another ICU at run time.
  HanSyllableMemo syllables;
  ItemCache first(syllables, nullptr);
  ItemCache second(syllables, nullptr);
  buildFontItems({"思源宋体", "宋体"}, first);
  EXPECT_EQ(syllables.size(), 4u);
  const auto items = buildFontItems({"宋体 Bold", "黑体"}, second);
  EXPECT_EQ(syllables.size(), 5u);  // only 黑 is new
  for (const auto& item : items) EXPECT_EQ(item, FontItem(item.name())) << item.name();
}

TEST(BuildFontItemsTest, ListsBuiltAtOnceOnTwoThreadsEqualTheirItems) {
  HanSyllableMemo syllables;
  const Names names{"思源宋体", "方正兰亭黑", "ヒラギノ明朝", "PingFang SC", "华文楷体", "汉仪旗黑"};
  std::vector<FontList> lists(2);
  std::vector<std::thread> builders;
  for (auto& list : lists) {
    builders.emplace_back([&] {
      ItemCache cache(syllables);
      list = buildFontItems(names, cache);
    });
  }
  for (auto& builder : builders) builder.join();
  for (const auto& list : lists) {
    ASSERT_EQ(list.size(), names.size());
    for (const auto& item : list) EXPECT_EQ(item, FontItem(item.name())) << item.name();
  }
}

TEST(BuildFontItemsTest, TheTableLeavesOnlyIdeographsOutsideItsBlockToLearn) {
  HanSyllableMemo syllables;
  ItemCache cache(syllables);
  const Names names{"思源宋体", "方正字体", "汉仪旗黑", "龍", "重庆体", "\u3402体", "\U00020000"};
  for (const auto& item : buildFontItems(names, cache)) EXPECT_EQ(item, FontItem(item.name())) << item.name();
  EXPECT_EQ(syllables.size(), 2u);
}

}  // namespace
}  // namespace serifane
