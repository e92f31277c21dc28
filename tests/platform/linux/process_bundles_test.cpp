#include "platform/linux/process_bundles.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/platform/linux/own_pid_namespace.h"
#include "tests/platform/linux/test_bundles.h"

namespace serifane::linuxos {
namespace {

std::vector<platform::ProcessId> pidsOf(const std::vector<ProcessBundles::Process>& processes) {
  std::vector<platform::ProcessId> pids;
  for (const auto& process : processes) pids.push_back(process.pid);
  return pids;
}

void end(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

TEST(ProcessBundlesTest, ProcessesOfHostileBundlesStallNothingAndAreNotTakenForTheirClaim) {
  testing::TemporaryFolder folder;
  const auto identifier = testing::uniqueIdentifier("claimed");
  auto real = testing::makeTestBundle(folder.path(), "Real", identifier);
  std::vector<pid_t> started;
  std::vector<std::filesystem::path> plists;
  for (std::size_t i = 0; i < testing::hostileInfoPlists().size(); ++i) {
    const auto bundle = testing::makeHostileBundle(folder.path(), "Hostile" + std::to_string(i),
                                                   testing::hostileInfoPlists()[i], identifier);
    plists.push_back(bundle.path / "Contents" / "Info.plist");
    started.push_back(testing::startProcess(bundle.executable));
    ASSERT_TRUE(testing::eventually([&] { return bundle.pid().has_value(); }));
  }
  const pid_t realPid = testing::startProcess(real.executable);
  ASSERT_TRUE(testing::eventually([&] { return real.pid().has_value(); }));

  ProcessBundles bundles;
  std::vector<platform::ProcessId> found;
  EXPECT_TRUE(testing::finishes([&] { found = pidsOf(bundles.withIdentifier(identifier)); },
                                [&] {
                                  for (const auto& plist : plists) testing::releaseReaders(plist);
                                }))
      << "the listing waited";
  EXPECT_EQ(found, std::vector<platform::ProcessId>{realPid});

  end(realPid);
  for (pid_t pid : started) end(pid);
}

TEST(ProcessBundlesTest, AProcessFoundOnceIsFoundAgainUntilItEnds) {
  testing::TemporaryFolder folder;
  const auto identifier = testing::uniqueIdentifier("listed");
  auto bundle = testing::makeTestBundle(folder.path(), "Listed", identifier);
  const pid_t pid = testing::startProcess(bundle.executable);
  ASSERT_TRUE(testing::eventually([&] { return bundle.pid().has_value(); }));

  ProcessBundles bundles;
  const auto first = bundles.withIdentifier(identifier);
  ASSERT_EQ(pidsOf(first), std::vector<platform::ProcessId>{pid});
  const auto again = bundles.withIdentifier(identifier);
  ASSERT_EQ(pidsOf(again), std::vector<platform::ProcessId>{pid});
  EXPECT_EQ(again[0].startTime, first[0].startTime);

  // Ended but not yet collected by this test, its parent, the process is still in /proc.
  kill(pid, SIGKILL);
  ASSERT_TRUE(testing::eventually([&] { return bundles.withIdentifier(identifier).empty(); }));
  waitpid(pid, nullptr, 0);
  EXPECT_TRUE(bundles.withIdentifier(identifier).empty());
}

TEST(ProcessBundlesTest, AProcessThatTakesUpABundleProgramBetweenTwoLooksIsFoundOnceItHas) {
  testing::TemporaryFolder folder;
  const auto identifier = testing::uniqueIdentifier("become");
  auto bundle = testing::makeTestBundle(folder.path(), "Target", identifier);
  // The same program outside any bundle, which runs the bundle's program in its place on a signal.
  const auto loose = folder.path() / "loose";
  std::filesystem::copy_file(bundle.executable, loose);
  const pid_t pid = testing::startProcess(loose, {"--become", bundle.executable.string()});
  ASSERT_TRUE(testing::eventually([&] { return std::filesystem::exists(loose.string() + ".pid"); }));

  ProcessBundles bundles;
  EXPECT_TRUE(bundles.withIdentifier(identifier).empty());
  kill(pid, SIGUSR1);
  ASSERT_TRUE(testing::eventually([&] { return bundle.pid().has_value(); }));
  EXPECT_EQ(pidsOf(bundles.withIdentifier(identifier)), std::vector<platform::ProcessId>{pid});

  end(pid);
}

TEST(ProcessBundlesTest, AProcessThatTakesTheIdOfAKnownOneBetweenTwoListingsIsLookedAtAfresh) {
  testing::TemporaryFolder folder;
  const auto oldIdentifier = testing::uniqueIdentifier("old");
  const auto newIdentifier = testing::uniqueIdentifier("new");
  const auto old = testing::makeTestBundle(folder.path(), "Old", oldIdentifier);
  const auto next = testing::makeTestBundle(folder.path(), "New", newIdentifier);
  const auto loose = folder.path() / "loose";
  std::filesystem::copy_file(old.executable, loose);

  // Each look as a line: the processes found in each bundle.
  const auto looks = testing::runInOwnPidNamespace([&] {
    ProcessBundles bundles;
    std::string lines;
    auto look = [&](const std::string& when) {
      lines += when + ": old";
      for (const auto pid : pidsOf(bundles.withIdentifier(oldIdentifier))) lines += " " + std::to_string(pid);
      lines += ", new";
      for (const auto pid : pidsOf(bundles.withIdentifier(newIdentifier))) lines += " " + std::to_string(pid);
      lines += "\n";
    };
    const pid_t first = testing::startProcess(old.executable);
    if (!testing::eventually([&] { return old.pid().has_value(); })) return std::string("the old process did not start");
    look("running");
    end(first);
    look("ended");
    if (!testing::reuseProcessIdNext(first)) return std::string("the system does not give the identifier out again");
    const pid_t reusing = testing::startProcess(next.executable);
    if (reusing != first) return "the new process got " + std::to_string(reusing) + ", not " + std::to_string(first);
    if (!testing::eventually([&] { return next.pid().has_value(); })) return std::string("the new process did not start");
    // Another process after it, so that the next look lists /proc again.
    testing::startProcess(loose);
    look("its identifier taken by another");
    return lines;
  });
  if (!looks.ran) GTEST_SKIP() << "no pid namespace of the test's own here: " << looks.text;
  EXPECT_EQ(looks.text, "running: old 2, new\nended: old, new\nits identifier taken by another: old, new 2\n");
}

}  // namespace
}  // namespace serifane::linuxos
