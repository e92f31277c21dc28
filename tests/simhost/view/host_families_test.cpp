#include "simhost/view/host_families.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>

#include "search/item_cache.h"
#include "search/serifane_engine.h"
#include "simhost/view/menu_family_names.h"
#include "tests/sentence_name.h"

namespace serifane::sim {
namespace {

TEST(HostFamilies, ANamesFileGivesItsNamesInItsOrder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.filePath("families.txt").toStdString();
  std::ofstream(path, std::ios::binary) << "苹方-简\nHelvetica\n";
  EXPECT_EQ(hostFamilies(path), (std::vector<std::string>{"苹方-简", "Helvetica"}));
}

TEST(HostFamilies, AnUnreadableNamesFileGivesNone) {
  EXPECT_EQ(hostFamilies(std::string("/nonexistent/families.txt")), std::nullopt);
}

TEST(HostFamilies, WithoutANamesFileTheInstalledFamiliesAreListed) {
  const auto families = hostFamilies(std::nullopt);
  ASSERT_TRUE(families.has_value());
  ASSERT_FALSE(families->empty()) << "the project's setup installs fonts";
  for (const auto& family : *families) {
    EXPECT_TRUE(QFontDatabase::hasFamily(QString::fromStdString(family))) << family;
  }
}

// The fonts come with the project's setup: fonts-wqy-zenhei names its families in Chinese too,
// fonts-urw-base35 installs C059 from two foundries.
TEST(HostFamilies, TheInstalledFamiliesAreListedOnceUnderTheirChineseNames) {
  const auto families = installedFamilies();
  EXPECT_EQ(std::count(families.begin(), families.end(), "文泉驿正黑"), 1);
  EXPECT_EQ(std::count(families.begin(), families.end(), "WenQuanYi Zen Hei"), 0);
  EXPECT_EQ(std::count(families.begin(), families.end(), "C059"), 1);
  for (const auto& family : families) EXPECT_EQ(family.find(" ["), std::string::npos) << family;
}

TEST(HostFamilies, AChineseNameIsFoundByItsCharactersAndItsPinyin) {
  ItemCache cache;
  const FontList menu = buildFontItems(installedFamilies(), cache);
  for (const char* query : {"正黑", "zhenghei"}) {
    std::vector<std::string> found;
    for (const FontItem& item : SerifaneEngine::filter(menu, query, {})) found.push_back(item.name());
    EXPECT_NE(std::find(found.begin(), found.end(), "文泉驿正黑"), found.end()) << query;
  }
}

struct MenuCase {
  std::string name;
  std::vector<FontFamilyNames> fonts;
  const char* userLanguage;
  std::vector<std::string> menu;
};

class MenuFamilyNames : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuFamilyNames, ListEachFamilyOnceUnderTheNameAChineseSystemShows) {
  const MenuCase& row = GetParam();
  EXPECT_EQ(menuFamilyNames(row.fonts, row.userLanguage), row.menu);
}

const FontFamilyNames kZenHei{{"WenQuanYi Zen Hei", "en"}, {"文泉驛正黑", "zh-tw"}, {"文泉驿正黑", "zh-cn"}};
const FontFamilyNames kNotoSans{{"Noto Sans CJK SC", "en"}};

INSTANTIATE_TEST_SUITE_P(
    Rows, MenuFamilyNames,
    ::testing::Values(
        MenuCase{"every style and foundry of a family is one entry",
                 {{{"C059", "en"}}, {{"C059", "en"}}, {{"C059", "en"}}, kNotoSans},
                 "zh-CN",
                 {"C059", "Noto Sans CJK SC"}},
        MenuCase{"a simplified Chinese user sees the simplified name", {kZenHei, kNotoSans}, "zh-CN",
                 {"Noto Sans CJK SC", "文泉驿正黑"}},
        MenuCase{"a traditional Chinese user sees the traditional name", {kZenHei}, "zh-TW", {"文泉驛正黑"}},
        MenuCase{"any other locale shows the simplified name", {kZenHei}, "en-US", {"文泉驿正黑"}},
        MenuCase{"a family without an English name keeps its first name",
                 {{{"ヒラギノ角ゴシック", "ja"}, {"ヒラギノ角ゴ", "ja"}}},
                 "zh-CN",
                 {"ヒラギノ角ゴシック"}},
        MenuCase{"no font, no entry", {{}}, "zh-CN", {}}),
    testing::sentenceName<MenuCase>);

}  // namespace
}  // namespace serifane::sim
