#include "platform/linux/app_bundle.h"

#include <gtest/gtest.h>

#include "tests/platform/linux/test_bundles.h"
#include "tests/sentence_name.h"

namespace serifane::linuxos {
namespace {

struct ContainingCase {
  std::string name;
  std::string executable;
  std::optional<std::string> bundle;
};

void PrintTo(const ContainingCase& row, std::ostream* os) { *os << row.name; }

struct BundleContainingTest : ::testing::TestWithParam<ContainingCase> {};

TEST_P(BundleContainingTest, FindsTheBundleOfAProgram) {
  EXPECT_EQ(AppBundle::bundlePathContaining(GetParam().executable), GetParam().bundle);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BundleContainingTest,
    ::testing::Values(
        ContainingCase{"a program in Contents MacOS belongs to its bundle",
                       "/Applications/Typeloom.app/Contents/MacOS/Serifane", "/Applications/Typeloom.app"},
        ContainingCase{"a nested bundle's program belongs to the inner bundle",
                       "/opt/Outer.app/Contents/Helpers/Inner.app/Contents/MacOS/Inner",
                       "/opt/Outer.app/Contents/Helpers/Inner.app"},
        ContainingCase{"a program deeper inside MacOS belongs to no bundle", "/opt/A.app/Contents/MacOS/tools/run",
                       std::nullopt},
        ContainingCase{"a folder not named app is no bundle", "/opt/A/Contents/MacOS/A", std::nullopt},
        ContainingCase{"an ordinary program belongs to no bundle", "/usr/bin/sleep", std::nullopt}),
    testing::sentenceName<ContainingCase>);

struct ExecutableCase {
  std::string name;
  std::string declared;
  bool accepted;
};

void PrintTo(const ExecutableCase& row, std::ostream* os) { *os << row.name; }

struct BundleExecutableTest : ::testing::TestWithParam<ExecutableCase> {};

TEST_P(BundleExecutableTest, TheProgramStaysInsideTheBundle) {
  testing::TemporaryFolder folder;
  const auto bundlePath = (folder.path() / "A.app").string();
  testing::writeInfoPlist(bundlePath, "<key>CFBundleExecutable</key><string>" + GetParam().declared + "</string>");
  auto bundle = AppBundle::open(bundlePath);
  ASSERT_TRUE(bundle);
  if (GetParam().accepted) {
    EXPECT_EQ(bundle->executablePath(), bundlePath + "/Contents/MacOS/" + GetParam().declared);
  } else {
    EXPECT_EQ(bundle->executablePath(), std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, BundleExecutableTest,
                         ::testing::Values(ExecutableCase{"a plain name is the program in MacOS", "Serifane", true},
                                           ExecutableCase{"a name with a path leading out is refused",
                                                          "../../../../bin/sh", false},
                                           ExecutableCase{"an absolute path is refused", "/bin/sh", false},
                                           ExecutableCase{"the parent folder is refused", "..", false},
                                           ExecutableCase{"an empty name is refused", "", false}),
                         testing::sentenceName<ExecutableCase>);

TEST(AppBundleTest, ABundleWithoutInfoPlistCannotBeOpened) {
  testing::TemporaryFolder folder;
  EXPECT_FALSE(AppBundle::open((folder.path() / "Empty.app").string()));
}

}  // namespace
}  // namespace serifane::linuxos
