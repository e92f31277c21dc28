#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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
  std::string passLine(kSelfTestPassLine);
  passLine.push_back('\n');
  EXPECT_EQ(result.standardOutput, passLine);
  EXPECT_EQ(result.standardError, "");
}

INSTANTIATE_TEST_SUITE_P(Arguments, SelfTestArgumentTest,
                         ::testing::Values(std::vector<std::string>{"--self-test"},
                                           std::vector<std::string>{"--show", "--self-test"},
                                           std::vector<std::string>{"--self-test", "--follow-fcp", "x"}));

// The Linux run plays its scripted session beside the simulated Final Cut Pro, offscreen, and
// ends by itself.
struct ScriptedSessionTest : ::testing::Test {
  ScriptedSessionTest() {
    QFile file(names());
    file.open(QIODevice::WriteOnly);
    file.write("Helvetica\n宋体\n思源宋体\nPingFang SC\n");
  }
  QString names() const { return folder.filePath("names.txt"); }
  QString session() const { return folder.filePath("session"); }
  testing::ProcessResult play(const std::string& query) const {
    return runProcess(SERIFANE_BINARY, {"--scripted-session", "--families", names().toStdString(), "--session-folder",
                                        session().toStdString(), "--query", query});
  }

  QTemporaryDir folder;
};

TEST_F(ScriptedSessionTest, OpensTypesAppliesConfirmsAndSavesItsPictures) {
  const auto result = play("songti");
  EXPECT_EQ(result.exitStatus, 0) << result.standardOutput << result.standardError;
  EXPECT_NE(result.standardOutput.find("font popup shows \"宋体\""), std::string::npos) << result.standardOutput;
  EXPECT_NE(result.standardOutput.find("Recent fonts: 宋体\n"), std::string::npos) << result.standardOutput;
  for (const char* picture :
       {"1-host-window.png", "2-search-panel.png", "3-search-under-the-popup.png", "4-host-window-applied.png"}) {
    EXPECT_GT(QFileInfo(QDir(session()).filePath(picture)).size(), 0) << picture;
  }
}

TEST_F(ScriptedSessionTest, FailsWhenNothingMatchesTheQuery) {
  const auto result = play("zzzzzz");
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.standardOutput.find("Nothing matches \"zzzzzz\""), std::string::npos) << result.standardOutput;
}

}  // namespace
}  // namespace serifane
