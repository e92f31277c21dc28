#include "platform/linux/linux_workspace.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/linux/process_table.h"
#include "platform/qt/qt_scheduler.h"
#include "tests/platform/linux/test_bundles.h"
#include "tests/sentence_name.h"

namespace serifane::linuxos {
namespace {

using platform::WorkspaceEvent;

// Real processes and a real event loop: each test waits for an event (a notification, a line in
// a stand-in's record), never for a length of time; the guard only stops a broken run.
constexpr int kGuardMilliseconds = 60000;

struct LinuxWorkspaceTest : ::testing::Test {
  LinuxWorkspaceTest() {
    workspace.addObserver(WorkspaceEvent::didLaunchApplication, [this](const platform::WorkspaceNotification& n) {
      events.push_back("launched " + std::to_string(n.application->processIdentifier()));
    });
    workspace.addObserver(WorkspaceEvent::didTerminateApplication, [this](const platform::WorkspaceNotification& n) {
      events.push_back("terminated " + std::to_string(n.application->processIdentifier()));
    });
  }

  bool heard(const std::string& event) {
    return QTest::qWaitFor([&] { return std::ranges::count(events, event) > 0; }, kGuardMilliseconds);
  }

  int argc = 1;
  char name[8] = "test";
  char* argv[2] = {name, nullptr};
  QCoreApplication eventLoop{argc, argv};
  qt::QtScheduler scheduler;
  LinuxWorkspace workspace{scheduler};
  testing::TemporaryFolder folder;
  std::vector<std::string> events;
};

TEST_F(LinuxWorkspaceTest, ListsTheProcessesOfABundleUntilTheyEnd) {
  const auto identifier = testing::uniqueIdentifier("listed");
  auto bundle = testing::makeTestBundle(folder.path(), "Listed", identifier);
  auto other = testing::makeTestBundle(folder.path(), "Other", testing::uniqueIdentifier("other"));
  const pid_t pid = testing::startProcess(bundle.executable);
  const pid_t otherPid = testing::startProcess(other.executable);

  auto listed = workspace.runningApplications(identifier);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]->processIdentifier(), pid);
  EXPECT_EQ(listed[0]->bundleIdentifier(), identifier);
  EXPECT_FALSE(listed[0]->isTerminated());
  EXPECT_EQ(workspace.bundleIdentifierOfBundle(bundle.path.string()), identifier);

  // Not yet collected by its parent (this test), the ended process is a zombie: it counts as ended.
  kill(pid, SIGKILL);
  EXPECT_TRUE(heard("terminated " + std::to_string(pid)));
  EXPECT_TRUE(listed[0]->isTerminated());
  EXPECT_TRUE(workspace.runningApplications(identifier).empty());
  EXPECT_FALSE(listed[0]->terminate());

  waitpid(pid, nullptr, 0);
  kill(otherPid, SIGKILL);
  waitpid(otherPid, nullptr, 0);
}

TEST_F(LinuxWorkspaceTest, LaunchesTheBundleProgramWithTheArgumentsAndQuitsItWithSigterm) {
  const auto identifier = testing::uniqueIdentifier("launched");
  auto bundle = testing::makeTestBundle(folder.path(), "Launched", identifier);
  platform::RunningApplicationRef launched;
  std::optional<std::optional<platform::LaunchError>> outcome;
  workspace.openApplication(bundle.path.string(), {.activates = false, .arguments = {"--follow-fcp", "two words", "$HOME;ls"}},
                            [&](platform::RunningApplicationRef application, std::optional<platform::LaunchError> error) {
                              launched = std::move(application);
                              outcome = std::move(error);
                            });
  ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, kGuardMilliseconds));
  ASSERT_EQ(*outcome, std::nullopt);
  ASSERT_TRUE(launched);
  const auto pid = launched->processIdentifier();
  EXPECT_TRUE(heard("launched " + std::to_string(pid)));
  ASSERT_TRUE(testing::eventually([&] { return bundle.pid().has_value(); }));
  EXPECT_EQ(bundle.pid(), pid);
  EXPECT_EQ(bundle.record(), "argument --follow-fcp\nargument two words\nargument $HOME;ls\n");

  auto running = workspace.runningApplications(identifier);
  ASSERT_EQ(running.size(), 1u);
  EXPECT_TRUE(running[0]->terminate());
  EXPECT_TRUE(heard("terminated " + std::to_string(pid)));
  EXPECT_EQ(bundle.record(), "argument --follow-fcp\nargument two words\nargument $HOME;ls\nSIGTERM\n");
  EXPECT_TRUE(launched->isTerminated());
  EXPECT_FALSE(ProcessTable::status(pid).has_value()) << "the ended child was collected, no zombie is left";
}

struct LaunchFailureCase {
  std::string name;
  // Prepares the bundle at the given path.
  std::function<void(const std::filesystem::path&)> prepare;
  // The error's description, with "BUNDLE" standing for the bundle's path.
  std::string description;
};

void PrintTo(const LaunchFailureCase& row, std::ostream* os) { *os << row.name; }

struct LinuxLaunchFailureTest : LinuxWorkspaceTest, ::testing::WithParamInterface<LaunchFailureCase> {};

TEST_P(LinuxLaunchFailureTest, ReportsWhyNothingWasLaunched) {
  const auto path = folder.path() / "Broken.app";
  GetParam().prepare(path);
  std::optional<std::optional<platform::LaunchError>> outcome;
  platform::RunningApplicationRef launched;
  workspace.openApplication(path.string(), {.activates = false, .arguments = {"--follow-fcp"}},
                            [&](platform::RunningApplicationRef application, std::optional<platform::LaunchError> error) {
                              launched = std::move(application);
                              outcome = std::move(error);
                            });
  ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, kGuardMilliseconds));
  auto expected = GetParam().description;
  expected.replace(expected.find("BUNDLE"), 6, path.string());
  ASSERT_TRUE(outcome->has_value());
  EXPECT_EQ((*outcome)->description, expected);
  EXPECT_EQ(launched, nullptr);
}

void writeProgram(const std::filesystem::path& bundle, const std::string& executable) {
  testing::writeInfoPlist(bundle, "<key>CFBundleIdentifier</key><string>test.broken</string>"
                                  "<key>CFBundleExecutable</key><string>" + executable + "</string>");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LinuxLaunchFailureTest,
    ::testing::Values(
        LaunchFailureCase{"a missing bundle", [](const auto&) {},
                          "The application bundle \"BUNDLE\" cannot be read."},
        LaunchFailureCase{"a bundle that names no executable",
                          [](const auto& bundle) {
                            testing::writeInfoPlist(bundle, "<key>CFBundleIdentifier</key><string>x</string>");
                          },
                          "The application bundle \"BUNDLE\" names no executable."},
        LaunchFailureCase{"a bundle whose executable would lie outside it",
                          [](const auto& bundle) { writeProgram(bundle, "../../../../../../bin/true"); },
                          "The application bundle \"BUNDLE\" names no executable."},
        LaunchFailureCase{"a bundle whose executable is missing",
                          [](const auto& bundle) { writeProgram(bundle, "Gone"); },
                          "The application \"BUNDLE\" could not be launched: No such file or directory."},
        LaunchFailureCase{"a bundle whose executable may not be run",
                          [](const auto& bundle) {
                            writeProgram(bundle, "Plain");
                            std::filesystem::create_directories(bundle / "Contents" / "MacOS");
                            std::ofstream(bundle / "Contents" / "MacOS" / "Plain") << "not a program\n";
                          },
                          "The application \"BUNDLE\" could not be launched: Permission denied."}),
    testing::sentenceName<LaunchFailureCase>);

}  // namespace
}  // namespace serifane::linuxos
