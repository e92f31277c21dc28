#include "fcp/font_target_search.h"

#include <functional>

#include <gtest/gtest.h>

#include "fcp/ax_read.h"
#include "fcp/whole_read.h"
#include "tests/fcp/sim_final_cut.h"

namespace serifane::fcp {
namespace {

using sim::HostNode;
using namespace sim::build;
using testing::fontPopupAt;
using testing::inspector;
using testing::kInspectorScroll;
using testing::kPopupFrame;
using testing::SimFinalCut;
using testing::tabBar;

// Costs that are exact binary fractions keep the deadline arithmetic exact.
constexpr double kSlowRequest = 0.125;

struct Row {
  const char* name;
  std::vector<HostNode> windows;
  std::function<void(SimFinalCut&)> arrange;
  // The report sent, or none when the popup must be found (or nothing reported).
  std::optional<std::string> report;
  bool found = false;
};

void runRows(const std::vector<Row>& rows) {
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SimFinalCut fcp(row.windows);
    if (row.arrange) row.arrange(fcp);
    const auto target = fcp.search();
    EXPECT_EQ(target.has_value(), row.found);
    if (row.report) {
      EXPECT_EQ(fcp.reports, std::vector<std::string>{*row.report});
    } else {
      EXPECT_TRUE(fcp.reports.empty());
    }
    if (target) {
      EXPECT_EQ(target->name(), "Helvetica");
      EXPECT_EQ(target->app(), fcp.host.application());
    }
  }
}

TEST(FontTarget, PreconditionsFailSilently) {
  runRows({
      {"without the accessibility permission nothing is searched or reported", {window({inspector()})},
       [](SimFinalCut& fcp) { fcp.accessibility.setTrusted(false); }, std::nullopt},
      {"without a running Final Cut Pro nothing is searched or reported", {window({inspector()})},
       [](SimFinalCut& fcp) { fcp.host.quit(); }, std::nullopt},
  });
}

TEST(FontTarget, WindowWalkFailuresReportWhatWasSeen) {
  runRows({
      {"no windows", {}, nullptr, "windows=0 nodes=0/0 inspectors=0 tabs=[]"},
      {"an unreadable window list looks like no windows", {window({inspector()})},
       [](SimFinalCut& fcp) { fcp.host.setBusy(true); }, "windows=0 nodes=0/0 inspectors=0 tabs=[]"},
      {"the deadline stops the walk with entries left", {window(repeated(20, button("b")))},
       [](SimFinalCut& fcp) { fcp.host.setRequestCost(kSlowRequest); }, "windows=1 nodes=11/21 inspectors=0 tabs=[]"},
      {"more than 300 entries stop the walk at 300", {window(repeated(400, button("b")))}, nullptr,
       "windows=1 nodes=300/401 inspectors=0 tabs=[]"},
      {"an inspector found before the entry limit is not taken while part of the window is unwalked",
       {window({inspector(), group({group(repeated(400, button("b")))})})}, nullptr,
       R"(windows=1 nodes=300/407 inspectors=1 tabs=["文本检查器"])"},
      {"exactly 300 entries are all examined", {window(repeated(299, button("b")))}, nullptr,
       "windows=1 nodes=300/300 inspectors=0 tabs=[]"},
      {"without a matching tab every tab seen is listed in order",
       {window({group({group({checkBox("视频检查器"), checkBox("Text Inspector "), checkBox(" text inspector")})})})},
       nullptr, R"(windows=1 nodes=6/6 inspectors=0 tabs=["视频检查器", "Text Inspector ", " text inspector"])"},
      {"matching tabs under two grandparents are two inspectors",
       {window({group({tabBar()}), group({tabBar("TEXT INSPECTOR")})})}, nullptr,
       R"(windows=1 nodes=7/7 inspectors=2 tabs=["文本检查器", "TEXT INSPECTOR"])"},
      {"a tab directly in a window names no inspector", {window({checkBox(kTextInspectorTab)})}, nullptr,
       R"(windows=1 nodes=2/2 inspectors=0 tabs=["文本检查器"])"},
      {"quotes and line breaks in a tab stay inside one line",
       {window({group({group({checkBox("say \"hi\"\n\\")})})})}, nullptr,
       R"(windows=1 nodes=4/4 inspectors=0 tabs=["say \"hi\"\n\\"])"},
      {"the window walk does not expand scroll areas",
       {window({scrollArea(kInspectorScroll, {group({tabBar()})})})}, nullptr,
       "windows=1 nodes=2/2 inspectors=0 tabs=[]"},
      {"entries at depth 16 are examined but not expanded",
       {window({nested("AXGroup", 15, group({group({checkBox(kTextInspectorTab)})}))})}, nullptr,
       "windows=1 nodes=17/17 inspectors=0 tabs=[]"},
  });
}

TEST(FontTarget, MatchingTabsFindTheInspector) {
  runRows({
      {"the popup in the text inspector is found", {window({inspector()})}, nullptr, std::nullopt, true},
      {"two matching tabs under one grandparent are one inspector",
       {window({group({group({checkBox("文本检查器"), checkBox("Text Inspector")}),
                       scrollArea(kInspectorScroll, {fontPopupAt()})})})},
       nullptr, std::nullopt, true},
      {"every localised tab title is recognised",
       {window({splitGroup({group({group({checkBox("文字檢閱器")}), fontPopupAt()})})})}, nullptr, std::nullopt, true},
      {"an English popup label in capitals matches",
       {window({group({tabBar("Text Inspector"), popUpButton("FONT FAMILY", "Helvetica", kPopupFrame, {})})})},
       nullptr, std::nullopt, true},
      {"the inspector may sit deep in the window",
       {window({nested("AXSplitGroup", 12, inspector())})}, nullptr, std::nullopt, true},
  });
}

TEST(FontTarget, InspectorWalkFailuresReportCompletenessFontsAndBudget) {
  runRows({
      {"a popup scrolled out of view is not counted", {window({inspector()})},
       [](SimFinalCut& fcp) { fcp.host.setScrolledOutOfView(true); }, "complete=true fonts=0 budget=594"},
      {"two visible popups are refused", {window({inspector({fontPopupAt(), fontPopupAt()})})}, nullptr,
       "complete=true fonts=2 budget=593"},
      {"a popup with another label is not the font popup",
       {window({inspector({popUpButton("字体样式", "Regular", kPopupFrame, {})})})}, nullptr,
       "complete=true fonts=0 budget=594"},
      {"a popup at depth 16 is out of reach", {window({group({tabBar(), nested("AXGroup", 15, fontPopupAt())})})},
       nullptr, "complete=false fonts=0 budget=582"},
      {"a node at depth 16 fails the search even with the popup found",
       {window({group({tabBar(), scrollArea(kInspectorScroll, {fontPopupAt()}), nested("AXGroup", 15, button("b"))})})},
       nullptr, "complete=false fonts=1 budget=580"},
      {"running out of budget after the popup still fails",
       {window({group({tabBar(), scrollArea(kInspectorScroll, {fontPopupAt()}),
                        scrollArea(kInspectorScroll, {group(repeated(600, button("b")))})})})},
       nullptr, "complete=false fonts=1 budget=0"},
      {"the deadline stops the inspector walk", {window({inspector()})},
       [](SimFinalCut& fcp) { fcp.host.setRequestCost(kSlowRequest); }, "complete=false fonts=0 budget=595"},
      {"nested scroll areas narrow the visible band",
       {window({group({tabBar(), scrollArea(kInspectorScroll,
                                            {scrollArea({1000, 100, 400, 160}, {fontPopupAt({1100, 250, 200, 22})})})})})},
       nullptr, "complete=true fonts=0 budget=594"},
      {"controls outside the walked roles are not entered",
       {window({group({tabBar(), element("AXTabGroup", {fontPopupAt()})})})}, nullptr,
       "complete=true fonts=0 budget=596"},
  });
}

TEST(FontTarget, ScrollAreasThatCannotNarrowLeaveTheBandAlone) {
  runRows({
      {"a scroll area of zero width does not narrow the container",
       {window({group({tabBar(), scrollArea({1000, 100, 0, 300}, {fontPopupAt({5000, 5000, 200, 22})})})})}, nullptr,
       std::nullopt, true},
      {"disjoint scroll areas leave the empty intersection, which does not constrain",
       {window({group({tabBar(), scrollArea(kInspectorScroll,
                                            {scrollArea({0, 0, 50, 50}, {fontPopupAt({5000, 5000, 200, 22})})})})})},
       nullptr, std::nullopt, true},
      {"a popup of zero height is never visible",
       {window({inspector({fontPopupAt({1100, 150, 200, 0})})})}, nullptr, "complete=true fonts=0 budget=594"},
  });
}

TEST(FontTarget, OnlyTheFirstRunningCopyIsSearched) {
  SimFinalCut fcp({});
  sim::SimHost second(fcp.workspace, fcp.clock, {window({inspector()})});
  second.start();
  fcp.accessibility.addHost(second);
  EXPECT_FALSE(fcp.search().has_value());
  EXPECT_EQ(fcp.reports, std::vector<std::string>{"windows=0 nodes=0/0 inspectors=0 tabs=[]"});
}

TEST(FontTarget, NameAndRectAreReadLive) {
  SimFinalCut fcp({window({inspector()})});
  const auto target = fcp.search();
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->rect(), (geometry::Rect{1100, 150, 200, 22}));

  fcp.host.setShownValue("PingFang SC");
  fcp.host.setFrame(kFontPopupKey, {1100, 180, 200, 22});
  EXPECT_EQ(target->name(), "PingFang SC");
  EXPECT_EQ(target->rect(), (geometry::Rect{1100, 180, 200, 22}));

  fcp.host.setShown(kFontPopupKey, false);
  EXPECT_EQ(target->name(), "");
  EXPECT_EQ(target->rect(), std::nullopt);
}

TEST(FontTarget, GivesUpASecondAfterFinalCutProStopsAnsweringAndReportsAsAtTheDeadline) {
  // Forty buttons beside the inspector, and forty more before the popup, so that a stall leaves
  // entries and nodes to walk in each phase.
  auto content = repeated(40, button("b"));
  content.push_back(fontPopupAt());
  const std::vector<HostNode> windows{window({inspector(content), group(repeated(40, button("b")))})};
  const struct {
    const char* name;
    // The stall begins with the request of this number.
    std::size_t stallFrom;
    std::string report;
  } rows[] = {
      {"a stall in the window walk stops it with entries left", 30, "windows=1 nodes=31/46 inspectors=0 tabs=[]"},
      {"a stall in the inspector walk stops it incomplete", 60, "complete=false fonts=0 budget=585"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SimFinalCut fcp(windows);
    fcp.host.setRecordsRequests(true);
    fcp.host.stallAt(row.stallFrom, 30);
    EXPECT_FALSE(fcp.search().has_value());
    EXPECT_EQ(fcp.reports, std::vector<std::string>{row.report});
    double lastAnswer = 0;
    for (const auto& request : fcp.host.recordedRequests()) {
      if (request.result != platform::AXError::cannotComplete) lastAnswer = request.end;
    }
    // Given up at the first test after a second of silence: at most one request later.
    EXPECT_LE(fcp.clock.uptime() - lastAnswer, kSilenceLimit + kMessagingTimeout);
  }
}

TEST(FontTarget, WithoutACallbackFailuresAreSilent) {
  SimFinalCut fcp({});
  EXPECT_FALSE(fontTarget(fcp.context).has_value());
}

}  // namespace
}  // namespace serifane::fcp
