#include "platform/mac/name_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/mac/name_table_bytes.h"
#include "tests/sentence_name.h"

namespace serifane::mac {
namespace {

using namespace mac::testing;
using platform::FontFamilyNames;

// Windows language IDs.
constexpr std::uint16_t kEnglishUS = 0x0409;
constexpr std::uint16_t kChinesePRC = 0x0804;
constexpr std::uint16_t kChineseTaiwan = 0x0404;
constexpr std::uint16_t kChineseHongKong = 0x0C04;
constexpr std::uint16_t kJapanese = 0x0411;

const NameRecord kZenHeiEnglish = windowsName(kFamilyId, kEnglishUS, u"WenQuanYi Zen Hei");
const NameRecord kZenHeiSimplified = windowsName(kFamilyId, kChinesePRC, u"文泉驿正黑");
const NameRecord kZenHeiTraditional = windowsName(kFamilyId, kChineseTaiwan, u"文泉驛正黑");

struct TableCase {
  std::string name;
  std::vector<NameRecord> records;
  std::vector<std::u16string> languageTags;
  FontFamilyNames names;
};

class FamilyNamesInNameTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(FamilyNamesInNameTable, GiveEachFamilyNameOnceWithItsLanguage) {
  const TableCase& row = GetParam();
  EXPECT_EQ(familyNamesInNameTable(nameTable(row.records, row.languageTags)), row.names);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FamilyNamesInNameTable,
    ::testing::Values(
        TableCase{"a family named in English and in both Chinese scripts",
                  {kZenHeiEnglish, kZenHeiTraditional, kZenHeiSimplified},
                  {},
                  {{"WenQuanYi Zen Hei", "en"}, {"文泉驛正黑", "zh-tw"}, {"文泉驿正黑", "zh-cn"}}},
        TableCase{"typographic family names come before the family names of the style",
                  {windowsName(kFamilyId, kEnglishUS, u"Hiragino Sans GB W3"),
                   windowsName(kFamilyId, kChinesePRC, u"冬青黑体简体中文 W3"),
                   windowsName(kTypographicFamilyId, kEnglishUS, u"Hiragino Sans GB"),
                   windowsName(kTypographicFamilyId, kChinesePRC, u"冬青黑体简体中文")},
                  {},
                  {{"Hiragino Sans GB", "en"},
                   {"冬青黑体简体中文", "zh-cn"},
                   {"Hiragino Sans GB W3", "en"},
                   {"冬青黑体简体中文 W3", "zh-cn"}}},
        TableCase{"a name in several records and languages is given once, as first met",
                  {{1, 0, 0, kFamilyId, bytesOf("PingFang SC")}, windowsName(kFamilyId, kEnglishUS, u"PingFang SC"),
                   windowsName(kFamilyId, kChineseHongKong, u"PingFang SC"),
                   windowsName(kFamilyId, kChineseHongKong, u"蘋方-港")},
                  {},
                  {{"PingFang SC", "en"}, {"蘋方-港", "zh-hk"}}},
        TableCase{"full names, styles and other names are not family names",
                  {windowsName(kFullNameId, kEnglishUS, u"WenQuanYi Zen Hei Regular"),
                   windowsName(2, kEnglishUS, u"Regular"), kZenHeiEnglish, windowsName(21, kEnglishUS, u"WWS")},
                  {},
                  {{"WenQuanYi Zen Hei", "en"}}},
        TableCase{"Macintosh names in Roman, Japanese and both Chinese encodings",
                  {{1, 0, 0, kFamilyId, bytesOf("Caf\x8E")},
                   {1, 1, 11, kFamilyId, bytesOf("\x83\x71\x83\x89\x83\x4D\x83\x6D")},
                   {1, 2, 19, kFamilyId, bytesOf("\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9")},
                   {1, 25, 33, kFamilyId, bytesOf("\xCB\xCE\xCC\xE5")}},
                  {},
                  {{"Café", "en"}, {"ヒラギノ", "ja"}, {"新細明體", "zh-tw"}, {"宋体", "zh-cn"}}},
        TableCase{"the Unicode platform's names, in the language its tags name",
                  {{0, 3, 0x8000, kFamilyId, utf16be(u"思源黑体")}, {0, 3, 0, kFamilyId, utf16be(u"Source Han Sans")},
                   {0, 3, 0x8001, kFamilyId, utf16be(u"源ノ角ゴシック")}},
                  {u"zh-Hans", u"ja"},
                  {{"思源黑体", "zh-hans"}, {"Source Han Sans", ""}, {"源ノ角ゴシック", "ja"}}},
        TableCase{"a language tag the table does not have leaves the language empty",
                  {{0, 3, 0x8005, kFamilyId, utf16be(u"思源黑体")}},
                  {u"zh-Hans"},
                  {{"思源黑体", ""}}},
        TableCase{"names in encodings that cannot be read are left out",
                  {{3, 3, kChinesePRC, kFamilyId, bytesOf("\xCB\xCE\xCC\xE5")}, {1, 7, 0, kFamilyId, bytesOf("abc")},
                   {0, 5, 0, kFamilyId, utf16be(u"variations")}, {7, 1, 0, kFamilyId, utf16be(u"unknown platform")},
                   windowsName(kFamilyId, kJapanese, u"ヒラギノ角ゴシック")},
                  {},
                  {{"ヒラギノ角ゴシック", "ja"}}},
        TableCase{"a lone surrogate becomes a replacement character, an empty name nothing",
                  {windowsName(kFamilyId, kEnglishUS, u"Bad \xD800 Name"), windowsName(kFamilyId, kJapanese, u"")},
                  {},
                  {{"Bad \xEF\xBF\xBD Name", "en"}}},
        TableCase{"no record, no name", {}, {}, {}}),
    serifane::testing::sentenceName<TableCase>);

TEST(FamilyNamesInDamagedNameTable, AreTheNamesThatLieWhollyInsideIt) {
  const auto whole = nameTable({kZenHeiEnglish, kZenHeiTraditional, kZenHeiSimplified});
  const FontFamilyNames all = familyNamesInNameTable(whole);
  ASSERT_EQ(all.size(), 3u);
  for (std::size_t length = 0; length <= whole.size(); ++length) {
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    for (const auto& name : familyNamesInNameTable(cut)) {
      EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << "cut at " << length << ": " << name.name;
    }
  }
  // The last string ends with the table: one byte less loses that name, and only that one.
  const std::vector<std::uint8_t> lastCut(whole.begin(), whole.end() - 1);
  EXPECT_EQ(familyNamesInNameTable(lastCut), FontFamilyNames(all.begin(), all.end() - 1));
}

TEST(FamilyNamesInDamagedNameTable, CountsAndOffsetsBeyondTheTableAreNotFollowed) {
  auto table = nameTable({kZenHeiEnglish, kZenHeiSimplified});
  // The header claims 0xFFFF records; the first record's string lies far beyond the end.
  table[2] = 0xFF;
  table[3] = 0xFF;
  table[6 + 10] = 0xFF;
  EXPECT_EQ(familyNamesInNameTable(table), (FontFamilyNames{{"文泉驿正黑", "zh-cn"}}));
}

}  // namespace
}  // namespace serifane::mac
