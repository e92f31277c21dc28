#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process_runner.h"
#include "tests/support/test_data.h"

namespace serifane {
namespace {

using testing::runProcess;

struct SerifaneFindTest : ::testing::Test {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("serifane-find-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  SerifaneFindTest() { std::filesystem::create_directories(folder); }
  ~SerifaneFindTest() override { std::filesystem::remove_all(folder); }

  std::string file(const std::string& name, const std::string& content) {
    const auto path = folder / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  static testing::ProcessResult find(const std::vector<std::string>& arguments, const std::string& input = "") {
    return runProcess(SERIFANE_FIND_BINARY, arguments, input);
  }
};

TEST_F(SerifaneFindTest, KeysOfTheWorkedNames) {
  const auto result = find({"--keys"}, "PingFang SC\r\nSF-Pro-Display\n\n思源宋体\nPingFang SC\n");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput,
            "PingFang SC\tpingfangsc\tpingfangsc\tps\tpfsc\n"
            "SF-Pro-Display\tsfprodisplay\tsfprodisplay\tspd\tsfpd\n"
            "思源宋体\t思源宋体\tsiyuansongti\tsyst\tsyst\n");
  EXPECT_EQ(result.standardError, "");
}

TEST_F(SerifaneFindTest, KeysOfNamesWrittenOtherwiseInTheOtherScriptEndWithTheKeyOfThatForm) {
  const auto result = find({"--keys"}, "華康儷中黑\n华康少女文字W5\n教科書体\n");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput,
            "華康儷中黑\t華康儷中黑\thuakanglizhonghei\thklzh\thklzh\t华康俪中黑\n"
            "华康少女文字W5\t华康少女文字w5\thuakangshaonuwenziw5\thksnwz\thksnwzw5\n"
            "教科書体\t教科書体\tjiaokeshuti\tjkst\tjkst\t教科书体\n");
}

TEST_F(SerifaneFindTest, FamiliesAreFoundInEitherScriptForm) {
  const auto menu = "华康少女文字W5\n華康少女文字\n华文黑体\n";
  EXPECT_EQ(find({"华康"}, menu).standardOutput, "华康少女文字W5\n華康少女文字\n");
  EXPECT_EQ(find({"華康"}, menu).standardOutput, "華康少女文字\n华康少女文字W5\n");
}

TEST_F(SerifaneFindTest, ReadingsListOnlyTheNamesThatOtherReadingsGiveMoreKeys) {
  const auto result = find({"--readings"}, "汉仪长宋简\nPingFang SC\n思源宋体\n华康少女体\n汉仪长宋简\n");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput,
            "汉仪长宋简\thanyichangsongjian\thycsj\n"
            "华康少女体\thuakangshaonvti\n");
  EXPECT_EQ(result.standardError, "");
}

TEST_F(SerifaneFindTest, RanksWithTheRecentList) {
  const auto recent = file("recent.txt", "思源宋体\n");
  const auto result = find({"--recent", recent, "宋体"}, "思源宋体\n宋体\n华文宋体\nPingFang SC\n");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, "宋体\n思源宋体\n华文宋体\n");
}

TEST_F(SerifaneFindTest, NamesFindFamiliesByTheirOtherNamesAfterTheOtherRows) {
  const auto names = file("names.txt", "文泉驿正黑\tWenQuanYi Zen Hei\t文泉驛正黑\n文泉驿微米黑\tWenQuanYi Micro Hei\n");
  const auto menu = "Zen Maru Gothic\n文泉驿正黑\n文泉驿微米黑\nArial\n";
  const auto result = find({"--names", names, "zen"}, menu);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, "Zen Maru Gothic\n文泉驿正黑\tWenQuanYi Zen Hei\n");
  EXPECT_EQ(result.standardError, "");
  // 文泉驿微米黑 in traditional characters holds 文泉驛 too: a row of the other script form, after
  // the rows of other names, telling no name.
  EXPECT_EQ(find({"--names", names, "文泉驛"}, menu).standardOutput, "文泉驿正黑\t文泉驛正黑\n文泉驿微米黑\n");
  EXPECT_EQ(find({"zen"}, menu).standardOutput, "Zen Maru Gothic\n");
}

TEST_F(SerifaneFindTest, NamesFileLinesNotReadAsWrittenAreNamed) {
  const auto names = file("names.txt", "\tOrphan\nArial\tHelvetica Lookalike\n");
  const auto result = find({"--names", names, "lookalike"}, "Arial\n");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, "Arial\tHelvetica Lookalike\n");
  EXPECT_EQ(result.standardError, "serifane-find: " + names + ": line 1: no family before the first tab; skipped\n");
}

TEST_F(SerifaneFindTest, EmptyQueryListsEverythingRecentFirst) {
  const auto recent = file("recent.txt", "B\n");
  const auto result = find({"--recent", recent, ""}, "C\nB\nA\n");
  EXPECT_EQ(result.standardOutput, "B\nA\nC\n");
}

TEST_F(SerifaneFindTest, SkipsInvalidLinesNamingThem) {
  const auto result = find({"a"}, "Alpha\nBad\xff\nAlso\n");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, "Alpha\nAlso\n");
  EXPECT_EQ(result.standardError, "serifane-find: standard input: line 2 is not valid UTF-8; skipped\n");
}

TEST_F(SerifaneFindTest, TimingPrintsTheBuildAndOneLinePerQuery) {
  const auto queries = file("queries.txt", "宋体\nzzz\n");
  const auto result = find({"--timing", queries}, "宋体\n思源宋体\nArial\n");
  ASSERT_EQ(result.exitStatus, 0);
  std::istringstream lines(result.standardOutput);
  std::string build, first, second, extra;
  std::getline(lines, build);
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_FALSE(std::getline(lines, extra));
  EXPECT_EQ(build.rfind("build\t3 names\t", 0), 0u) << build;
  EXPECT_EQ(build.substr(build.size() - 3), " ms");
  EXPECT_EQ(first.rfind("宋体\t2\t", 0), 0u) << first;
  EXPECT_EQ(second.rfind("zzz\t0\t", 0), 0u) << second;
}

struct UsageErrorCase {
  const char* description;
  std::vector<std::string> arguments;
  std::string message;
  friend void PrintTo(const UsageErrorCase& c, std::ostream* os) { *os << c.description; }
};

class SerifaneFindUsageTest : public SerifaneFindTest, public ::testing::WithParamInterface<UsageErrorCase> {};

TEST_P(SerifaneFindUsageTest, ExitsWithStatusTwoAndOneLine) {
  const auto result = find(GetParam().arguments, "A\n");
  EXPECT_EQ(result.exitStatus, 2) << GetParam().description;
  EXPECT_EQ(result.standardOutput, "");
  EXPECT_EQ(result.standardError, "serifane-find: " + GetParam().message + "\n") << GetParam().description;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, SerifaneFindUsageTest,
    ::testing::Values(
        UsageErrorCase{"unknown option", {"--fast", "x"}, "unknown option '--fast' (see --help)"},
        UsageErrorCase{"no query", {}, "missing QUERY; use '' for the empty query (see --help)"},
        UsageErrorCase{"two queries", {"a", "b"}, "unexpected argument 'b' (see --help)"},
        UsageErrorCase{"missing recent file", {"--recent", "/nonexistent/recent.txt", "a"},
                       "cannot read '/nonexistent/recent.txt': No such file or directory"},
        UsageErrorCase{"missing queries file", {"--timing", "/nonexistent/q.txt"},
                       "cannot read '/nonexistent/q.txt': No such file or directory"},
        UsageErrorCase{"option without its file", {"--recent"}, "--recent needs a file name (see --help)"},
        UsageErrorCase{"missing names file", {"--names", "/nonexistent/names.txt", "a"},
                       "cannot read '/nonexistent/names.txt': No such file or directory"},
        UsageErrorCase{"names where they do nothing", {"--names", "/nonexistent/names.txt", "--keys"},
                       "--names goes with a QUERY or --timing (see --help)"},
        UsageErrorCase{"two modes", {"--keys", "--help"}, "--keys, --readings, --timing and --help cannot be combined (see --help)"}));

TEST_F(SerifaneFindTest, HelpDocumentsEveryMode) {
  const auto result = find({"--help"});
  EXPECT_EQ(result.exitStatus, 0);
  for (const char* word : {"--recent FILE", "--names FILE", "--keys", "--readings", "--timing QUERIES_FILE", "not valid UTF-8", "Exit status"}) {
    EXPECT_NE(result.standardOutput.find(word), std::string::npos) << word;
  }
}

TEST_F(SerifaneFindTest, RanksTheRealNamesList) {
  std::string names;
  for (const auto& name : testing::fontFamilyNames("font-families.txt")) names += name + "\n";
  const auto result = find({"pingfang"}, names);
  // 苹方 is "pingfang" exactly; the PingFang families only begin with it.
  EXPECT_EQ(result.standardOutput.substr(0, result.standardOutput.find("PingFang SC")), "苹方\nPingFang HK\n");
}

}  // namespace
}  // namespace serifane
