#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "tests/support/process_runner.h"

namespace serifane {
namespace {

using testing::runProcess;

// The programs run as in a session that gives no runtime folder, as over ssh or in a container.
struct WithoutRuntimeFolder {
  WithoutRuntimeFolder() : given(qgetenv("XDG_RUNTIME_DIR")) { qunsetenv("XDG_RUNTIME_DIR"); }
  ~WithoutRuntimeFolder() {
    if (!given.isEmpty()) qputenv("XDG_RUNTIME_DIR", given);
  }
  QByteArray given;
};

// The Linux run plays its scripted session beside the simulated Final Cut Pro, offscreen, and
// ends by itself.
struct ScriptedSessionTest : ::testing::Test {
  ScriptedSessionTest() {
    QFile file(names());
    file.open(QIODevice::WriteOnly);
    file.write("Helvetica\n宋体\n思源宋体\nPingFang SC\n");
  }
  WithoutRuntimeFolder environment;
  QString names() const { return folder.filePath("names.txt"); }
  QString session() const { return folder.filePath("session"); }
  testing::ProcessResult play(const std::string& query, const std::vector<std::string>& more = {}) const {
    std::vector<std::string> arguments{"--scripted-session", "--families", names().toStdString(), "--session-folder",
                                       session().toStdString(), "--query", query};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return runProcess(SERIFANE_BINARY, arguments);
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
  EXPECT_EQ(result.standardError, "") << "a normal run prints only its own messages";
}

TEST(PanelScreenshot, SavesThePictureAndSaysNothingElse) {
  WithoutRuntimeFolder environment;
  QTemporaryDir folder;
  const std::string picture = folder.filePath("panel.png").toStdString();
  const auto result = runProcess(SERIFANE_PANEL_SCREENSHOT, {picture});
  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_GT(QFileInfo(QString::fromStdString(picture)).size(), 0);
  EXPECT_EQ(result.standardError, "");
}

TEST_F(ScriptedSessionTest, FindsFamiliesNotInstalledByTheOtherNamesOfANamesFile) {
  const QString otherNames = folder.filePath("other-names.txt");
  QFile file(otherNames);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("PingFang SC\t苹方-简\t蘋方-簡\n\tno family\n");
  file.close();
  const auto result = play("苹方", {"--names", otherNames.toStdString()});
  EXPECT_EQ(result.exitStatus, 0) << result.standardOutput << result.standardError;
  EXPECT_NE(result.standardOutput.find("1  PingFang SC  (found as \"苹方-简\")"), std::string::npos)
      << result.standardOutput;
  // The line it could not read is named, and the run goes on.
  EXPECT_NE(result.standardError.find("line 2"), std::string::npos) << result.standardError;
}

TEST_F(ScriptedSessionTest, EndsWhenTheNamesFileCannotBeRead) {
  const auto result = play("hei", {"--names", folder.filePath("missing.txt").toStdString()});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_NE(result.standardError.find("missing.txt"), std::string::npos) << result.standardError;
}

TEST_F(ScriptedSessionTest, FailsWhenNothingMatchesTheQuery) {
  const auto result = play("zzzzzz");
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.standardOutput.find("Nothing matches \"zzzzzz\""), std::string::npos) << result.standardOutput;
}

}  // namespace
}  // namespace serifane
