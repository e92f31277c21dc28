#include "search/han_syllable_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "search/item_cache.h"
#include "search/transliteration.h"
#include "search/utf8.h"

namespace serifane {
namespace {

TEST(HanSyllableTableTest, HoldsForTheIcuItWasComputedWith) { EXPECT_NE(HanSyllableTable::builtIn(), nullptr); }

// Every code point of the block, as ICU reads the ideograph alone: what the application learned
// at launch before the table was computed at build time.
TEST(HanSyllableTableTest, GivesIcusSyllableForEveryIdeographOfTheBlock) {
  const auto* table = HanSyllableTable::builtIn();
  ASSERT_NE(table, nullptr);
  int ideographs = 0;
  for (char32_t c = 0x4E00; c <= 0x9FFF; ++c) {
    std::string text;
    utf8::append(text, c);
    if (!isHanIdeograph(c)) {
      ASSERT_FALSE(table->syllableOf(c).has_value()) << text;
      continue;
    }
    ++ideographs;
    ASSERT_EQ(table->syllableOf(c), syllableOf(c)) << text;
  }
  EXPECT_GT(ideographs, 20000);
  EXPECT_FALSE(table->syllableOf(0x3402).has_value());
  EXPECT_FALSE(table->syllableOf(U'a').has_value());
}

struct StampCase {
  const char* description;
  std::optional<IcuStamp> running;
  bool holds;
  friend void PrintTo(const StampCase& c, std::ostream* os) { *os << c.description; }
};

class IcuStampTest : public ::testing::TestWithParam<StampCase> {};

TEST_P(IcuStampTest, TheTableHoldsOnlyForTheSameIcu) {
  EXPECT_EQ(HanSyllableTable::holdsFor({"72.1", 42}, GetParam().running), GetParam().holds);
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, IcuStampTest,
    ::testing::Values(StampCase{"the same version and rules", IcuStamp{"72.1", 42}, true},
                      StampCase{"another version", IcuStamp{"74.2", 42}, false},
                      StampCase{"the same version with other rules in its data", IcuStamp{"72.1", 43}, false},
                      StampCase{"an ICU whose rules cannot be read", std::nullopt, false}));

TEST(HanSyllableTableTest, TheRunningIcuIsStampedAsTheTable) {
  EXPECT_EQ(runningIcuStamp(), HanSyllableTable::builtInStamp());
}

TEST(HanSyllableTableTest, ItemsBuiltWithoutTheTableAreTheSame) {
  // Another ICU at run time: every syllable comes from the transform instead.
  const std::vector<std::string> names{"思源宋体", "汉仪长宋简", "方正字迹-长江行书", "华康少女文字W5", "龍", "重庆体",
                                       "\u3402体", "PingFang SC", "ヒラギノ角ゴ"};
  HanSyllableMemo withTable, withoutTable;
  ItemCache tabled(withTable, HanSyllableTable::builtIn());
  ItemCache untabled(withoutTable, nullptr);
  const auto expected = buildFontItems(names, tabled);
  const auto items = buildFontItems(names, untabled);
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i], expected[i]) << items[i].name();
    EXPECT_EQ(items[i].otherReadingKeys(), expected[i].otherReadingKeys()) << items[i].name();
  }
  EXPECT_GT(withoutTable.size(), withTable.size());
}

struct ReadingsCase {
  const char* description;
  char32_t character;
  std::vector<std::string_view> readings;
  friend void PrintTo(const ReadingsCase& c, std::ostream* os) { *os << c.description; }
};

class CommonReadingsTest : public ::testing::TestWithParam<ReadingsCase> {};

TEST_P(CommonReadingsTest, AreTheReadingsPeopleType) {
  std::vector<std::string_view> readings;
  for (const auto reading : commonReadingsOf(GetParam().character)) readings.push_back(readingText(reading));
  EXPECT_EQ(readings, GetParam().readings);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, CommonReadingsTest,
    ::testing::Values(ReadingsCase{"长 is long or to grow", U'长', {"chang", "zhang"}},
                      ReadingsCase{"谁 is said both ways", U'谁', {"shei", "shui"}},
                      ReadingsCase{"绿 is typed with u or v", U'绿', {"lu", "lv"}},
                      ReadingsCase{"女 has one reading, typed v", U'女', {"nv"}},
                      ReadingsCase{"the traditional 綠 is typed v too", U'綠', {"lv"}},
                      ReadingsCase{"the rare reading po of 繁 is left out", U'繁', {}},
                      ReadingsCase{"the rare reading jie of 楷 is left out", U'楷', {}},
                      ReadingsCase{"a character with one reading has none here", U'宋', {}},
                      ReadingsCase{"tones alone make no second reading", U'体', {}},
                      ReadingsCase{"a Latin letter has none", U'a', {}}));

}  // namespace
}  // namespace serifane
