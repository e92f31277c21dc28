#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/app/app_harness.h"

namespace serifane::testing {
namespace {

struct DiagnosticsTest : ::testing::Test {
  QString logFile() const { return home.filePath("Library/Logs/Typeloom-debug.txt"); }
  void makeLogsFolder() { ASSERT_TRUE(QDir(home.path()).mkpath("Library/Logs")); }
  QByteArray logContent() const {
    QFile file(logFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
  }

  QTemporaryDir home;
};

TEST_F(DiagnosticsTest, WithoutTheOptionNothingIsWritten) {
  makeLogsFolder();
  AppHarness app({}, nullptr, home.path().toStdString());
  AppDelegate& delegate = app.launch();
  delegate.diagnose("trusted=true target=nil rect=nil ");
  EXPECT_FALSE(QFile::exists(logFile()));
  EXPECT_TRUE(delegate.lastDiagnostic.empty());
}

TEST_F(DiagnosticsTest, HoldsOnlyTheLatestLineAndWritesARepeatedLineOnce) {
  makeLogsFolder();
  AppHarness app({"--diagnostics"}, nullptr, home.path().toStdString());
  AppDelegate& delegate = app.launch();
  delegate.diagnose("trusted=true target=宋体 rect=(1.0, 2.0, 3.0, 4.0) ");
  EXPECT_EQ(logContent(), QByteArray("trusted=true target=宋体 rect=(1.0, 2.0, 3.0, 4.0) "));

  ASSERT_TRUE(QFile::remove(logFile()));
  delegate.diagnose("trusted=true target=宋体 rect=(1.0, 2.0, 3.0, 4.0) ");
  EXPECT_FALSE(QFile::exists(logFile())) << "an identical line is not written again";

  delegate.diagnose("trusted=true target=宋体 rect=(1.0, 9.0, 3.0, 4.0) ");
  EXPECT_EQ(logContent(), QByteArray("trusted=true target=宋体 rect=(1.0, 9.0, 3.0, 4.0) "));
  EXPECT_EQ(QDir(home.filePath("Library/Logs")).entryList(QDir::Files), QStringList{"Typeloom-debug.txt"});
}

TEST_F(DiagnosticsTest, AFailedWriteIsNotRetriedAndTheFolderIsNotCreated) {
  AppHarness app({"--diagnostics"}, nullptr, home.path().toStdString());
  AppDelegate& delegate = app.launch();
  delegate.diagnose("trusted=false target=nil rect=nil ");
  EXPECT_FALSE(QDir(home.filePath("Library")).exists());
  EXPECT_EQ(delegate.lastDiagnostic, "trusted=false target=nil rect=nil ");

  makeLogsFolder();
  delegate.diagnose("trusted=false target=nil rect=nil ");
  EXPECT_FALSE(QFile::exists(logFile()));
  delegate.diagnose("trusted=true target=nil rect=nil ");
  EXPECT_EQ(logContent(), QByteArray("trusted=true target=nil rect=nil "));
}

}  // namespace
}  // namespace serifane::testing
