// The built SerifaneWatcher with real processes: a host bundle and a helper bundle, both running
// the stand-in application, made by the test under a temporary folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/linux/app_bundle.h"
#include "tests/platform/linux/test_bundles.h"
#include "watcher/watcher.h"

namespace serifane::watcher {
namespace {

using serifane::testing::TestBundle;
using serifane::testing::makeTestBundle;
using serifane::testing::uniqueIdentifier;

// Kills a process of this test and collects it.
void end(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

pid_t startWatcher(const std::string& hostID, const TestBundle& helper) {
  return serifane::testing::startProcess(SERIFANE_WATCHER_PROGRAM,
                                         {"--host-bundle", hostID, "--helper-path", helper.path.string()});
}

// The helper is launched while the host runs, and asked to quit once the host is killed.
void expectHelperFollowing(pid_t hostPid, const TestBundle& helper) {
  EXPECT_TRUE(serifane::testing::eventually([&] { return helper.pid().has_value(); })) << "the helper was launched";
  EXPECT_EQ(helper.record(), "argument --follow-fcp\n");
  end(hostPid);
  EXPECT_TRUE(serifane::testing::eventually([&] { return helper.record().find("SIGTERM") != std::string::npos; }))
      << "the helper was asked to quit";
  EXPECT_EQ(helper.record(), "argument --follow-fcp\nSIGTERM\n");
}

// A helper that was not asked to quit is not left behind.
void endHelper(const TestBundle& helper) {
  if (helper.record().find("SIGTERM") != std::string::npos) return;
  if (auto pid = helper.pid()) kill(*pid, SIGKILL);
}

TEST(WatcherProcessTest, LaunchesTheHelperWhileTheHostRunsAndAsksItToQuitOnceTheHostIsKilled) {
  serifane::testing::TemporaryFolder folder;
  const auto hostID = uniqueIdentifier("host");
  auto host = makeTestBundle(folder.path(), "Host", hostID);
  auto helper = makeTestBundle(folder.path(), "Helper", uniqueIdentifier("helper"));

  const pid_t hostPid = serifane::testing::startProcess(host.executable);
  const pid_t watcherPid = startWatcher(hostID, helper);
  expectHelperFollowing(hostPid, helper);

  end(watcherPid);
  endHelper(helper);
}

TEST(WatcherProcessTest, KeepsFollowingTheHostBesideBundlesThatWouldStallOrFoolAReader) {
  serifane::testing::TemporaryFolder folder;
  const auto hostID = uniqueIdentifier("host");
  auto host = makeTestBundle(folder.path(), "Host", hostID);
  auto helper = makeTestBundle(folder.path(), "Helper", uniqueIdentifier("helper"));
  std::vector<pid_t> hostile;
  for (std::size_t i = 0; i < serifane::testing::hostileInfoPlists().size(); ++i) {
    // Each claims the host's identifier as far as its shape allows.
    const auto bundle = serifane::testing::makeHostileBundle(folder.path(), "Hostile" + std::to_string(i),
                                                             serifane::testing::hostileInfoPlists()[i], hostID);
    hostile.push_back(serifane::testing::startProcess(bundle.executable));
  }
  const pid_t watcherPid = startWatcher(hostID, helper);

  // Were any of them taken for the host, the helper would not be asked to quit once the real one ends.
  expectHelperFollowing(serifane::testing::startProcess(host.executable), helper);

  end(watcherPid);
  for (pid_t pid : hostile) end(pid);
  endHelper(helper);
}

TEST(WatcherProcessTest, TheBuiltTypeloomBundleIsTheApplicationTheWatcherLooksFor) {
  auto bundle = linuxos::AppBundle::open(SERIFANE_APP_BUNDLE);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->identifier(), Watcher::kBuiltInHelperID);
  ASSERT_TRUE(bundle->executablePath());
  EXPECT_TRUE(std::filesystem::exists(*bundle->executablePath()));
}

}  // namespace
}  // namespace serifane::watcher
