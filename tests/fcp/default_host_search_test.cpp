#include <map>
#include <thread>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fcp/font_menu.h"
#include "fcp/font_target_search.h"
#include "platform/sim/virtual_scheduler.h"
#include "simhost/default_host.h"
#include "tests/ports_under_test.h"

namespace serifane::fcp {
namespace {

std::vector<std::string> realFamilies() {
  return sim::readFamilyList(SERIFANE_DATA_DIR "/font-families.txt").value_or(std::vector<std::string>{});
}

// The default Final Cut Pro over the real family list, started and in front.
struct DefaultHost : ::testing::Test {
  DefaultHost() {
    host->start();
    host->bringToFront();
  }
  std::vector<std::string> families = realFamilies();
  sim::VirtualClock clock;
  sim::VirtualScheduler scheduler{clock};
  sim::SimWorkspace workspace{scheduler};
  std::unique_ptr<sim::SimHost> host = sim::makeDefaultHost(workspace, clock, families);
  serifane::testing::AccessibilityUnderTest accessibility{*host};
  BridgeContext context{accessibility, workspace, clock};
};

TEST_F(DefaultHost, ShowsThePopupInTheTextInspectorWithEveryFamilyInItsMenu) {
  ASSERT_EQ(families.size(), 3018u) << "font-families.txt in " SERIFANE_DATA_DIR;
  const auto target = fontTarget(context);
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->name(), "Helvetica");
  EXPECT_EQ(target->rect(), (geometry::Rect{1560, 262, 220, 22}));

  accessibility.performAction(target->element(), "AXPress");
  const auto entries = menuEntries(*target, clock).entries;
  ASSERT_EQ(entries.size(), families.size());
  for (std::size_t i = 0; i < entries.size(); ++i) ASSERT_EQ(entries[i].title, families[i]);
  cancelFontMenu(*target, clock);
  EXPECT_FALSE(host->isMenuOpen());
}

TEST_F(DefaultHost, EverySearchRequestRunsUnderTheShortTimeoutWithinTheBudget) {
  host->setRecordsRequests(true);
  const double start = clock.uptime();
  ASSERT_TRUE(fontTarget(context).has_value());
  const auto requests = host->recordedRequests();
  for (const auto& request : requests) EXPECT_FLOAT_EQ(request.timeout, 0.15f) << request.name;
  EXPECT_EQ(host->requestCount(), requests.size());
  EXPECT_LT(clock.uptime() - start, 1.5) << requests.size() << " requests at the default cost";
}

TEST_F(DefaultHost, ASearchAsksEachElementOnceForEachThingItReads) {
  host->setRecordsRequests(true);
  ASSERT_TRUE(fontTarget(context).has_value());
  std::map<std::pair<sim::NodeId, std::string>, int> asked;
  for (const auto& request : host->recordedRequests()) ++asked[{request.node, request.name}];
  for (const auto& [request, times] : asked) {
    EXPECT_EQ(times, 1) << request.second << " of node " << request.first;
  }
}

TEST_F(DefaultHost, WithoutASelectedTitleTheSearchFailsAndSaysWhy) {
  const struct {
    const char* name;
    const char* hidden;
    std::string report;
  } rows[] = {
      {"the text controls gone leave no font popup", sim::kTextControlsKey, "complete=true fonts=0 budget="},
      {"the text tab gone leaves no inspector", sim::kTextInspectorTabKey,
       R"( inspectors=0 tabs=["标题检查器", "视频检查器", "信息检查器"])"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    host->setShown(row.hidden, false);
    std::vector<std::string> reports;
    EXPECT_FALSE(fontTarget(context, [&](const std::string& text) { reports.push_back(text); }).has_value());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr(row.report));
    host->setShown(row.hidden, true);
  }
}

TEST_F(DefaultHost, TwoThreadsSearchOneHostAtOnce) {
  // Both threads charge one virtual clock, so each would see the other's requests as its own
  // delay; free requests keep the deadline out of a test about sharing the host.
  host->setRequestCost(0);
  auto searchRepeatedly = [this](std::vector<platform::AXElementRef>& found) {
    for (int i = 0; i < 20; ++i) {
      if (auto target = fontTarget(context)) found.push_back(target->element());
    }
  };
  std::vector<platform::AXElementRef> tracking, mainThread;
  std::thread background(searchRepeatedly, std::ref(tracking));
  searchRepeatedly(mainThread);
  background.join();
  ASSERT_EQ(tracking.size(), 20u);
  ASSERT_EQ(mainThread.size(), 20u);
  for (const auto& element : tracking) EXPECT_TRUE(accessibility.isEqual(element, mainThread.front()));
}

}  // namespace
}  // namespace serifane::fcp
