#include <gtest/gtest.h>

#include "run/linux/linux_options.h"
#include "tests/app/app_harness.h"

namespace serifane::testing {
namespace {

using testing::PrintTo;

struct OptionsCase {
  const char* name;
  std::vector<std::string> arguments;
  std::optional<std::string> familiesFile;
  std::optional<std::string> namesFile;
  bool scriptedSession;
  std::optional<std::string> sessionFolder;
  std::string query;
};

class LinuxOptionsParse : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(LinuxOptionsParse, ReadsItsOwnOptionsAndLeavesTheRest) {
  const OptionsCase& row = GetParam();
  std::vector<std::string> arguments{"Serifane"};
  arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
  std::string error;
  const auto options = LinuxOptions::parse(arguments, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->familiesFile, row.familiesFile);
  EXPECT_EQ(options->namesFile, row.namesFile);
  EXPECT_EQ(options->scriptedSession, row.scriptedSession);
  EXPECT_EQ(options->sessionFolder, row.sessionFolder);
  EXPECT_EQ(options->query, row.query);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LinuxOptionsParse,
    ::testing::Values(
        OptionsCase{"NoneGivesTheInstalledFamiliesAndNoSession", {}, std::nullopt, std::nullopt, false, std::nullopt,
                    "hei"},
        OptionsCase{"TheApplicationsOwnOptionsAreLeftAlone",
                    {"--show", "--diagnostics", "--follow-fcp"},
                    std::nullopt,
                    std::nullopt,
                    false,
                    std::nullopt,
                    "hei"},
        OptionsCase{"EveryOptionWithItsValue",
                    {"--families", "families.txt", "--names", "names.txt", "--scripted-session", "--session-folder", "out",
                     "--query", "宋体"},
                    "families.txt",
                    "names.txt",
                    true,
                    "out",
                    "宋体"},
        OptionsCase{"AValueThatLooksLikeAnOptionIsAValue", {"--query", "--show"}, std::nullopt, std::nullopt, false,
                    std::nullopt, "--show"}),
    RowName());

TEST(LinuxOptions, AnOptionWithoutItsValueIsRefused) {
  std::string error;
  EXPECT_FALSE(LinuxOptions::parse({"Serifane", "--show", "--families"}, error));
  EXPECT_EQ(error, "--families needs a value");
}

}  // namespace
}  // namespace serifane::testing
