#include "search/family_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace serifane {
namespace {

using Names = std::vector<std::string>;

Names namesOf(const FamilyNames& names, std::string_view family) {
  const auto span = names.of(family);
  return {span.begin(), span.end()};
}

TEST(FamilyNamesTest, KeepsEachFamilysNamesInTheOrderAdded) {
  FamilyNames names;
  names.add("文泉驿正黑", "WenQuanYi Zen Hei");
  names.add("PingFang SC", "苹方-简");
  names.add("文泉驿正黑", "文泉驛正黑");
  EXPECT_EQ(namesOf(names, "文泉驿正黑"), (Names{"WenQuanYi Zen Hei", "文泉驛正黑"}));
  EXPECT_EQ(namesOf(names, "PingFang SC"), (Names{"苹方-简"}));
  EXPECT_TRUE(names.of("Helvetica").empty());
  EXPECT_EQ(names.families(), 2u);
  EXPECT_FALSE(names.empty());
}

struct IgnoredCase {
  const char* description;
  std::string otherName;
  friend void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.description; }
};

class FamilyNamesIgnoredTest : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(FamilyNamesIgnoredTest, AddsNothing) {
  FamilyNames names;
  names.add("Caf\u00E9 Sans", "Kaff\u00E9e Sans");
  names.add("Caf\u00E9 Sans", GetParam().otherName);
  EXPECT_EQ(namesOf(names, "Caf\u00E9 Sans"), (Names{"Kaff\u00E9e Sans"})) << GetParam().description;
}

INSTANTIATE_TEST_SUITE_P(
    Names, FamilyNamesIgnoredTest,
    ::testing::Values(IgnoredCase{"an empty name", ""}, IgnoredCase{"a name of spaces and separators", " -_./\u3000 "},
                      IgnoredCase{"a repeat", "Kaff\u00E9e Sans"},
                      IgnoredCase{"a canonically equal repeat", "Kaffe\u0301e Sans"},
                      IgnoredCase{"the family's own title", "Caf\u00E9 Sans"},
                      IgnoredCase{"the title decomposed", "Cafe\u0301 Sans"}));

TEST(FamilyNamesTest, TitlesAndNamesCompareCanonically) {
  FamilyNames names;
  names.add("Cafe\u0301", "Bistro\u0301");
  names.add("Caf\u00E9", "Bistr\u00F3");
  EXPECT_EQ(namesOf(names, "Caf\u00E9"), (Names{"Bistr\u00F3"}));
  EXPECT_EQ(namesOf(names, "Cafe\u0301"), (Names{"Bistr\u00F3"}));
  EXPECT_EQ(names.families(), 1u);
}

TEST(FamilyNamesTest, InvalidUtf8IsRepaired) {
  FamilyNames names;
  names.add("Bad\xff", "Worse\xc3");
  EXPECT_EQ(namesOf(names, "Bad\xff"), (Names{"Worse\uFFFD"}));
  EXPECT_EQ(namesOf(names, "Bad\uFFFD"), (Names{"Worse\uFFFD"}));
}

TEST(FamilyNamesTest, EqualWhateverOrderTheFamiliesCameIn) {
  FamilyNames first, second, other;
  first.add("A", "Alpha");
  first.add("B", "Bravo");
  second.add("B", "Bravo");
  second.add("A", "Alpha");
  other.add("A", "Alpha");
  other.add("B", "Beta");
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  EXPECT_NE(first, FamilyNames{});
}

struct FileCase {
  const char* description;
  std::string content;
  std::vector<std::pair<std::string, Names>> families;
  Names problems;
  friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.description; }
};

class ReadFamilyNamesTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ReadFamilyNamesTest, ReadsTheNamesAndTellsWhatItCouldNotReadAsWritten) {
  const auto& c = GetParam();
  std::istringstream in(c.content);
  const auto file = readFamilyNames(in);
  FamilyNames expected;
  for (const auto& [family, names] : c.families) {
    for (const auto& name : names) expected.add(family, name);
  }
  EXPECT_EQ(file.names, expected) << c.description;
  for (const auto& [family, names] : c.families) EXPECT_EQ(namesOf(file.names, family), names) << family;
  EXPECT_EQ(file.problems, c.problems) << c.description;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFamilyNamesTest,
    ::testing::Values(
        FileCase{"a family and its names, tab-separated",
                 "文泉驿正黑\tWenQuanYi Zen Hei\t文泉驛正黑\nPingFang SC\t苹方-简\n",
                 {{"文泉驿正黑", {"WenQuanYi Zen Hei", "文泉驛正黑"}}, {"PingFang SC", {"苹方-简"}}},
                 {}},
        FileCase{"blank lines, CRs, a byte order mark and a last line without a newline",
                 "\xEF\xBB\xBF" "A\tAlpha\r\n\r\n  \n\t \nB\tBravo",
                 {{"A", {"Alpha"}}, {"B", {"Bravo"}}},
                 {}},
        FileCase{"a line without a tab, and one ending in a tab, name no other name", "Lonely\nA\t\nB\tBravo\n",
                 {{"B", {"Bravo"}}},
                 {}},
        FileCase{"empty fields between tabs are skipped", "A\t\tAlpha\t\t\tAlef\t\n", {{"A", {"Alpha", "Alef"}}}, {}},
        FileCase{"a family on several lines gathers its names", "A\tAlpha\nB\tBravo\nA\tAlef\tAlpha\n",
                 {{"A", {"Alpha", "Alef"}}, {"B", {"Bravo"}}},
                 {}},
        FileCase{"a line without a family is skipped, naming it", "A\tAlpha\n\tOrphan\tName\nB\tBravo\n",
                 {{"A", {"Alpha"}}, {"B", {"Bravo"}}},
                 {"line 2: no family before the first tab; skipped"}},
        FileCase{"invalid UTF-8 is read repaired, naming the line", "A\tAlpha\nBad\xff\tWorse\xc3\n",
                 {{"A", {"Alpha"}}, {"Bad\uFFFD", {"Worse\uFFFD"}}},
                 {"line 2: not valid UTF-8; each damaged sequence read as U+FFFD"}},
        FileCase{"binary garbage never crashes", std::string("\0\t\x80\x81\t\0\0\n\xfe\xff", 11),
                 {{std::string("\0", 1), {"\uFFFD\uFFFD", std::string("\0\0", 2)}}},
                 {"line 1: not valid UTF-8; each damaged sequence read as U+FFFD",
                  "line 2: not valid UTF-8; each damaged sequence read as U+FFFD"}}));

TEST(ReadFamilyNamesFileTest, ReadsAFile) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("family-names-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
  std::ofstream(path, std::ios::binary) << "文泉驿正黑\tWenQuanYi Zen Hei\n";
  std::string error;
  const auto file = readFamilyNamesFile(path, error);
  std::filesystem::remove(path);
  ASSERT_TRUE(file.has_value()) << error;
  EXPECT_EQ(namesOf(file->names, "文泉驿正黑"), (Names{"WenQuanYi Zen Hei"}));
  EXPECT_TRUE(file->problems.empty());
}

TEST(ReadFamilyNamesFileTest, AMissingFileGivesItsReason) {
  std::string error;
  EXPECT_FALSE(readFamilyNamesFile("/nonexistent/names.txt", error).has_value());
  EXPECT_EQ(error, "cannot read '/nonexistent/names.txt': No such file or directory");
}

}  // namespace
}  // namespace serifane
