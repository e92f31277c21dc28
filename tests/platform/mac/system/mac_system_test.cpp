// The macOS adapters over the real system, on the Mac only: what the stand-in cannot show.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/mac/cf_text.h"
#include "platform/mac/mac_accessibility.h"
#include "platform/mac/mac_user_defaults.h"
#include "platform/mac/mac_workspace.h"
#include "platform/sim/virtual_scheduler.h"

namespace serifane::mac {
namespace {

constexpr const char* kDock = "com.apple.dock";
constexpr const char* kNoPermission =
    "this test program lacks the Accessibility permission: add it under System Settings > Privacy & "
    "Security > Accessibility to run this test";

// A preferences domain of this test run alone, emptied again at the end.
struct ScratchDomain {
  const std::string name = "app.typeloom.tests." + std::to_string(getpid());
  const std::vector<std::string> keys{"recent", "migratedLegacyRecent"};
  ~ScratchDomain() {
    const auto application = cfStringOf(name);
    for (const auto& key : keys) CFPreferencesSetAppValue(cfStringOf(key).get(), nullptr, application.get());
    CFPreferencesAppSynchronize(application.get());
  }
};

platform::RunningApplicationRef dock(MacWorkspace& workspace) {
  const auto running = workspace.runningApplications(kDock);
  return running.empty() ? nullptr : running.front();
}

TEST(MacSystem, PreferencesKeepTheirTypesForTheNextReader) {
  ScratchDomain domain;
  std::vector<std::string> warnings;
  {
    MacDefaultsDomains defaults(domain.name, [&](const std::string& text) { warnings.push_back(text); });
    defaults.standard().setStringArray({"思源宋体", "PingFang SC"}, "recent");
    defaults.standard().setBool(true, "migratedLegacyRecent");
  }
  MacDefaultsDomains again(domain.name, {});
  EXPECT_EQ(again.standard().stringArrayForKey("recent"), (std::vector<std::string>{"思源宋体", "PingFang SC"}));
  EXPECT_TRUE(again.standard().boolForKey("migratedLegacyRecent"));
  EXPECT_EQ(again.standard().stringArrayForKey("migratedLegacyRecent"), std::nullopt);
  EXPECT_TRUE(warnings.empty());
}

TEST(MacSystem, TheWorkspaceListsRunningApplicationsAndReadsBundles) {
  sim::VirtualClock clock;
  sim::VirtualScheduler scheduler(clock);
  MacWorkspace workspace(scheduler);
  const auto found = dock(workspace);
  ASSERT_NE(found, nullptr) << "the Dock runs in every login session";
  EXPECT_GT(found->processIdentifier(), 0);
  EXPECT_EQ(found->bundleIdentifier(), kDock);
  EXPECT_FALSE(found->isTerminated());
  EXPECT_TRUE(workspace.runningApplications("app.typeloom.no-such-application").empty());
  EXPECT_EQ(workspace.bundleIdentifierOfBundle("/System/Applications/Calculator.app"), "com.apple.calculator");
  EXPECT_EQ(workspace.bundleIdentifierOfBundle("/nonexistent/Typeloom.app"), std::nullopt);
  EXPECT_TRUE(workspace.fileExists("/System/Applications/Calculator.app"));
  EXPECT_FALSE(workspace.fileExists("/nonexistent/Typeloom.app"));
}

TEST(MacSystem, WithThePermissionTheDocksInterfaceCanBeRead) {
  MacAccessibility accessibility;
  if (!accessibility.isProcessTrusted()) GTEST_SKIP() << kNoPermission;
  sim::VirtualClock clock;
  sim::VirtualScheduler scheduler(clock);
  MacWorkspace workspace(scheduler);
  const auto found = dock(workspace);
  ASSERT_NE(found, nullptr);
  const auto application = accessibility.createApplicationElement(found->processIdentifier());
  ASSERT_EQ(accessibility.setMessagingTimeout(application, 1.0f), platform::AXError::success);
  const auto role = accessibility.copyAttributeValue(application, "AXRole");
  ASSERT_EQ(role.error, platform::AXError::success);
  EXPECT_EQ(std::get<std::string>(*role.value), "AXApplication");
  const auto children = accessibility.copyAttributeValue(application, "AXChildren");
  ASSERT_EQ(children.error, platform::AXError::success);
  const auto& list = std::get<std::vector<platform::AXElementRef>>(*children.value);
  ASSERT_FALSE(list.empty());
  EXPECT_TRUE(accessibility.isEqual(list.front(), list.front()));
}

TEST(MacSystem, WithoutThePermissionRequestsAreRefused) {
  MacAccessibility accessibility;
  if (accessibility.isProcessTrusted()) GTEST_SKIP() << "this test program has the Accessibility permission";
  sim::VirtualClock clock;
  sim::VirtualScheduler scheduler(clock);
  MacWorkspace workspace(scheduler);
  const auto found = dock(workspace);
  ASSERT_NE(found, nullptr);
  const auto role = accessibility.copyAttributeValue(accessibility.createApplicationElement(found->processIdentifier()),
                                                     "AXRole");
  EXPECT_NE(role.error, platform::AXError::success);
  EXPECT_FALSE(role.value.has_value());
}

}  // namespace
}  // namespace serifane::mac
