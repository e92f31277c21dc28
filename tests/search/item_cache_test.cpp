#include "search/item_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "search/serifane_engine.h"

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

FamilyNames wenQuanYiNames() {
  FamilyNames names;
  names.add("文泉驿正黑", "WenQuanYi Zen Hei");
  names.add("文泉驿正黑", "文泉驛正黑");
  names.add("文泉驿微米黑", "WenQuanYi Micro Hei");
  // Two families may share a name, and a name may be another family's title.
  names.add("文泉驿微米黑", "文泉驿正黑");
  names.add("Arial", "WenQuanYi Zen Hei");
  return names;
}

Names foundByNames(const FontList& list, std::string_view query) {
  Names rows;
  const auto ranked = SerifaneEngine::filter(list, query, {});
  for (std::size_t row = 0; row < ranked.size(); ++row) {
    if (const auto name = ranked.foundByName(row); !name.empty()) rows.push_back(ranked[row].name() + " <- " + std::string(name));
  }
  return rows;
}

TEST(BuildFontItemsTest, OtherNamesAreKeyedOnceApartFromTheTitles) {
  ItemCache cache;
  const Names menu{"文泉驿正黑", "文泉驿微米黑", "Arial"};
  buildFontItems(menu, cache, wenQuanYiNames());
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.otherNames(), 4u);
  EXPECT_EQ(cache.find("WenQuanYi Zen Hei"), nullptr);
  buildFontItems(menu, cache, wenQuanYiNames());
  EXPECT_EQ(cache.otherNames(), 4u);
}

TEST(BuildFontItemsTest, AListBuiltWithoutOtherNamesIsNotFoundByThem) {
  ItemCache cache;
  const Names menu{"文泉驿正黑", "文泉驿微米黑", "Arial"};
  const Names foundByZenHei{"Arial <- WenQuanYi Zen Hei", "文泉驿正黑 <- WenQuanYi Zen Hei"};
  const auto named = buildFontItems(menu, cache, wenQuanYiNames());
  const auto plain = buildFontItems(menu, cache);
  const auto namedAgain = buildFontItems(menu, cache, wenQuanYiNames());
  EXPECT_EQ(foundByNames(named, "zen hei"), foundByZenHei);
  EXPECT_TRUE(SerifaneEngine::filter(plain, "zen hei", {}).empty());
  EXPECT_EQ(foundByNames(namedAgain, "zen hei"), foundByZenHei);
  // The lists share the items of their titles.
  EXPECT_EQ(&named[0].name(), &plain[0].name());
  ItemCache fresh;
  EXPECT_TRUE(SerifaneEngine::filter(buildFontItems(menu, fresh), "zen hei", {}).empty());
  EXPECT_EQ(foundByNames(buildFontItems(menu, fresh, wenQuanYiNames()), "zen hei"), foundByZenHei);
}

// Every family of the list has exactly its own other names, each with the keys it would have as
// a title.
void expectEveryFamilyHasItsOwnOtherNames(const FontList& list, const FamilyNames& otherNames) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto names = otherNames.of(list[i].name());
    const auto listed = list.otherNamesOf(i);
    ASSERT_EQ(listed.size(), names.size()) << list[i].name();
    for (std::size_t n = 0; n < names.size(); ++n) {
      const FontItem alone(names[n]);
      EXPECT_EQ(listed[n].name(), names[n]) << list[i].name();
      EXPECT_EQ(listed[n].compactName(), alone.compactName()) << names[n];
      EXPECT_EQ(listed[n].pinyin(), alone.pinyin()) << names[n];
      EXPECT_EQ(listed[n].wordInitials(), alone.wordInitials()) << names[n];
      EXPECT_EQ(listed[n].camelInitials(), alone.camelInitials()) << names[n];
    }
  }
}

TEST(BuildFontItemsTest, OtherNamesHaveTheKeysTheyWouldHaveAsTitles) {
  // Enough names to spread the work over the cores, with every kind of name.
  Names menu;
  FamilyNames otherNames;
  for (int i = 0; i < 40; ++i) {
    const auto number = std::to_string(i);
    menu.push_back("Family " + number);
    otherNames.add(menu.back(), "方正字体" + number);
    otherNames.add(menu.back(), "ヒラギノ角ゴ " + number);
    otherNames.add(menu.back(), "SF-Pro-Display" + number);
    otherNames.add(menu.back(), "重庆体" + number);
  }
  ItemCache cache;
  const auto list = buildFontItems(menu, cache, otherNames);
  ASSERT_EQ(list.size(), menu.size());
  expectEveryFamilyHasItsOwnOtherNames(list, otherNames);
}

TEST(BuildFontItemsTest, AListBuiltOverACacheHoldingOtherNamesGivesEveryFamilyItsOwn) {
  // The second opening after fonts were installed: the menu has more families, and their names
  // mix names the cache holds, some now another family's too, with new ones.
  Names before, after;
  FamilyNames namesBefore, namesAfter;
  for (int i = 0; i < 30; ++i) {
    const auto number = std::to_string(i);
    after.push_back("Family " + number);
    if (i < 20) before.push_back(after.back());
    if (i % 3 == 0) {
      namesAfter.add(after.back(), "方正字体" + number);
      if (i < 20) namesBefore.add(after.back(), "方正字体" + number);
    }
    if (i % 3 == 1) {
      namesAfter.add(after.back(), "New Name " + number);
      namesAfter.add(after.back(), "方正字体" + std::to_string(i - 1));
    }
  }
  ItemCache cache;
  expectEveryFamilyHasItsOwnOtherNames(buildFontItems(before, cache, namesBefore), namesBefore);
  ASSERT_GT(cache.otherNames(), 0u);
  const auto list = buildFontItems(after, cache, namesAfter);
  ASSERT_EQ(list.size(), after.size());
  for (const auto& item : list) EXPECT_EQ(item, FontItem(item.name())) << item.name();
  expectEveryFamilyHasItsOwnOtherNames(list, namesAfter);
  EXPECT_EQ(foundByNames(list, "方正字体3"), (Names{"Family 3 <- 方正字体3", "Family 4 <- 方正字体3"}));
}

}  // namespace
}  // namespace serifane
