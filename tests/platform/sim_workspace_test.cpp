#include "platform/sim/sim_workspace.h"

#include <gtest/gtest.h>

#include "platform/sim/virtual_scheduler.h"

namespace serifane::sim {
namespace {

using platform::WorkspaceEvent;

struct SimWorkspaceTest : ::testing::Test {
  SimWorkspaceTest() {
    for (auto event : {WorkspaceEvent::didLaunchApplication, WorkspaceEvent::didTerminateApplication,
                       WorkspaceEvent::didActivateApplication, WorkspaceEvent::didDeactivateApplication,
                       WorkspaceEvent::didWake}) {
      workspace.addObserver(event, [this](const platform::WorkspaceNotification& n) {
        events.push_back({n.event, n.application ? n.application->processIdentifier() : -1});
      });
    }
  }
  VirtualClock clock;
  VirtualScheduler scheduler{clock};
  SimWorkspace workspace{scheduler};
  std::vector<std::pair<WorkspaceEvent, platform::ProcessId>> events;
};

TEST_F(SimWorkspaceTest, ListsRunningApplicationsByBundleIdentifier) {
  auto host = workspace.startApplication("com.apple.FinalCut");
  auto other = workspace.startApplication("com.example.Other");
  auto unnamed = workspace.startApplication(std::nullopt);
  auto hosts = workspace.runningApplications("com.apple.FinalCut");
  ASSERT_EQ(hosts.size(), 1u);
  EXPECT_EQ(hosts[0]->processIdentifier(), host->processIdentifier());
  EXPECT_NE(host->processIdentifier(), other->processIdentifier());
  EXPECT_FALSE(unnamed->bundleIdentifier().has_value());
  workspace.endApplication(host);
  EXPECT_TRUE(host->isTerminated());
  EXPECT_TRUE(workspace.runningApplications("com.apple.FinalCut").empty());
}

TEST_F(SimWorkspaceTest, NotificationsArriveOnTheMainQueueInOrder) {
  auto a = workspace.startApplication("a");
  auto b = workspace.startApplication("b");
  EXPECT_TRUE(events.empty());
  a->activate();
  b->activate();
  workspace.endApplication(b);
  workspace.postWake();
  scheduler.runUntilIdle();
  using E = WorkspaceEvent;
  const auto pa = a->processIdentifier(), pb = b->processIdentifier();
  EXPECT_EQ(events, (std::vector<std::pair<E, platform::ProcessId>>{
                        {E::didLaunchApplication, pa},
                        {E::didLaunchApplication, pb},
                        {E::didActivateApplication, pa},
                        {E::didDeactivateApplication, pa},
                        {E::didActivateApplication, pb},
                        {E::didDeactivateApplication, pb},
                        {E::didTerminateApplication, pb},
                        {E::didWake, -1},
                    }));
  EXPECT_EQ(workspace.frontmostApplication(), nullptr);
}

TEST_F(SimWorkspaceTest, AnEndReadLateListsTheProcessAsRunningUntilItsEndIsAnnounced) {
  workspace.setReadsEndsLate(true);
  auto host = workspace.startApplication("com.apple.FinalCut");
  std::vector<std::pair<std::size_t, bool>> readInTheAnnouncement;
  workspace.addObserver(WorkspaceEvent::didTerminateApplication, [&](const platform::WorkspaceNotification&) {
    readInTheAnnouncement.push_back(
        {workspace.runningApplications("com.apple.FinalCut").size(), host->isTerminated()});
  });
  workspace.endApplication(host);
  EXPECT_FALSE(host->isTerminated());
  scheduler.runUntilIdle();
  EXPECT_EQ(readInTheAnnouncement, (std::vector<std::pair<std::size_t, bool>>{{1u, false}}));
  EXPECT_TRUE(host->isTerminated());
  EXPECT_TRUE(workspace.runningApplications("com.apple.FinalCut").empty());
  workspace.endApplication(host);
  scheduler.runUntilIdle();
  EXPECT_EQ(readInTheAnnouncement.size(), 1u) << "an end is announced once";
}

TEST_F(SimWorkspaceTest, RemovedObserverHearsNothingMore) {
  int heard = 0;
  auto id = workspace.addObserver(WorkspaceEvent::didWake, [&](const auto&) { ++heard; });
  workspace.postWake();
  workspace.removeObserver(id);
  scheduler.runUntilIdle();
  EXPECT_EQ(heard, 0);
}

TEST_F(SimWorkspaceTest, QuitRequestEndsTheProcessUnlessItIgnoresThem) {
  auto stubborn = workspace.startApplication("s");
  auto polite = workspace.startApplication("p");
  stubborn->setIgnoresQuitRequests(true);
  EXPECT_TRUE(stubborn->terminate());
  EXPECT_TRUE(polite->terminate());
  scheduler.runUntilIdle();
  EXPECT_FALSE(stubborn->isTerminated());
  EXPECT_TRUE(polite->isTerminated());
  EXPECT_EQ(stubborn->terminateRequests(), 1);
  EXPECT_FALSE(polite->terminate());
}

TEST_F(SimWorkspaceTest, OpeningABundleLaunchesItAfterTheDelayOrReportsWhyNot) {
  workspace.installBundle("/Applications/Typeloom.app", "app.typeloom.Typeloom");
  workspace.setLaunchDelay(0.5);
  std::vector<std::string> outcomes;
  auto record = [&](platform::RunningApplicationRef app, std::optional<platform::LaunchError> error) {
    outcomes.push_back(error ? "error: " + error->description : *app->bundleIdentifier());
  };
  workspace.failNextLaunches(1, "boom");
  workspace.openApplication("/Applications/Typeloom.app", {false, {"--follow-fcp"}}, record);
  workspace.openApplication("/Applications/Typeloom.app", {false, {"--follow-fcp"}}, record);
  workspace.openApplication("/nowhere/X.app", {true, {}}, record);
  scheduler.advance(0.4);
  EXPECT_TRUE(outcomes.empty());
  scheduler.advance(0.2);
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_EQ(outcomes[0], "error: boom");
  EXPECT_EQ(outcomes[1], "app.typeloom.Typeloom");
  EXPECT_EQ(outcomes[2], "error: The application \"/nowhere/X.app\" could not be found.");
  auto running = workspace.runningApplications("app.typeloom.Typeloom");
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<SimApplication>(running[0])->arguments(),
            std::vector<std::string>{"--follow-fcp"});
  EXPECT_EQ(workspace.frontmostApplication(), nullptr) << "launched without activation";
  EXPECT_EQ(workspace.openRequests().size(), 3u);
}

TEST_F(SimWorkspaceTest, AnApplicationMayComeForwardLateOrNotAtAll) {
  auto slow = workspace.startApplication("com.example.Slow");
  auto stubborn = workspace.startApplication("com.example.Stubborn");
  slow->setActivationDelay(0.3);
  stubborn->setRefusesActivation(true);

  EXPECT_TRUE(slow->activate());
  scheduler.advance(0.29);
  EXPECT_EQ(workspace.frontmostApplication(), nullptr);
  scheduler.advance(0.02);
  EXPECT_EQ(workspace.frontmostApplication(), slow);

  EXPECT_FALSE(stubborn->activate());
  scheduler.advance(1.0);
  EXPECT_EQ(workspace.frontmostApplication(), slow);
}

}  // namespace
}  // namespace serifane::sim
