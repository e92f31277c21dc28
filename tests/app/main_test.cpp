#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/self_test.h"
#include "tests/support/process_runner.h"

namespace serifane {
namespace {

using testing::runProcess;

TEST(SelfTest, PassesOnTheSearchCore) { EXPECT_TRUE(selfTestPasses()); }

class SelfTestArgumentTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(SelfTestArgumentTest, PrintsThePassLineOnceAndExitsZero) {
  const auto result = runProcess(SERIFANE_BINARY, GetParam());
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, "PASS: 中文、拼音、首字母、连字符/驼峰、分词及排序检索\n");
  EXPECT_EQ(result.standardError, "");
}

INSTANTIATE_TEST_SUITE_P(Arguments, SelfTestArgumentTest,
                         ::testing::Values(std::vector<std::string>{"--self-test"},
                                           std::vector<std::string>{"--show", "--self-test"},
                                           std::vector<std::string>{"--self-test", "--follow-fcp", "x"}));

}  // namespace
}  // namespace serifane
