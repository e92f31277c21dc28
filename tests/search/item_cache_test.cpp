#include "search/item_cache.h"

#include <gtest/gtest.h>

#include <string>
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
  }
  ItemCache cache;
  const auto items = buildFontItems(names, cache);
  ASSERT_EQ(items.size(), names.size());
  for (const auto& item : items) EXPECT_EQ(item, FontItem(item.name())) << item.name();
}

}  // namespace
}  // namespace serifane
