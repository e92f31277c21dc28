// Opening a search, applying a family and tracking the popup while Final Cut Pro stalls, as it does
// while it renders, saves or loads a library: the main queue never waits for it, a menu it did not
// answer in full is never offered, the user hears of a stall within moments of its last answer,
// and its menu is closed once it answers again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "fcp/whole_read.h"
#include "tests/app/search_flow.h"
#include "tests/app/shown_texts.h"
#include "tests/sentence_name.h"

namespace serifane::testing {
namespace {

using testing::PrintTo;

constexpr const char* kQueueOfEveryRequest = "app.typeloom.Typeloom.tracking";
// The user hears of a stall this soon after Final Cut Pro's last answer...
constexpr double kStallToldWithin = 1.5;
// ...and its menu is closed this soon after it answers again.
constexpr double kMenuClosedAfterAStall = 1.0;
// No step of the main queue takes longer, in virtual time, than this.
constexpr double kLongestStepOfTheMainQueue = 0.1;

// A menu long enough for a stall to begin and end in the middle of its read.
std::vector<std::string> longMenu() {
  std::vector<std::string> families;
  for (int i = 0; i < 200; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Family %03d", i);
    families.emplace_back(name);
  }
  return families;
}

// SearchFlow over the long menu, keeping the longest step the main queue took and the moment each
// message came up.
struct StallFlow : SearchFlow {
  explicit StallFlow(std::vector<sim::HostNode> windows = finalCutWindows()) : SearchFlow({}, std::move(windows)) {
    app.host.setMenu({sim::build::menuOf(longMenu())});
    app.scheduler.setTaskObserver([this](const std::string& queue, double seconds) {
      if (queue == sim::VirtualScheduler::kMainQueue) longestMainStep = std::max(longestMainStep, seconds);
    });
  }
  ~StallFlow() { app.scheduler.setTaskObserver({}); }

  // Final Cut Pro stalls for `seconds` from its `after`-th next request on; a message that comes
  // meanwhile is answered at once, its moment kept.
  void stallAfter(std::size_t after, double seconds) {
    app.host.stallAt(app.host.requestCount() + 1 + after, seconds);
    app.alerts.answerNext(0, [this] { toldAt = app.clock.uptime(); });
  }

  // When Final Cut Pro last answered a request, before the message.
  double lastAnswerBeforeMessage() const {
    double last = 0;
    for (const auto& request : app.host.recordedRequests()) {
      if (request.end <= *toldAt && request.result != platform::AXError::cannotComplete) last = request.end;
    }
    return last;
  }

  // Lets the stall end, and then the time in which the menu must be closed pass.
  void letTheStallEnd() {
    if (const auto end = app.host.stallEnd(); end && *end > app.clock.uptime()) {
      app.scheduler.advance(*end - app.clock.uptime());
    }
    app.scheduler.advance(kMenuClosedAfterAStall);
  }

  void expectEveryRequestOnTheTrackingQueue() const {
    for (const auto& request : app.host.recordedRequests()) {
      ASSERT_EQ(request.context, kQueueOfEveryRequest) << request.role << " " << request.name;
    }
  }

  // What holds however the flow ended: a message soon after Final Cut Pro's last answer, nothing
  // under way, the menu closed once Final Cut Pro answers again, the main queue never held long,
  // and Final Cut Pro asked on the tracking queue alone.
  void expectTheEndOfAStallHandled() {
    if (toldAt) {
      EXPECT_LE(*toldAt - lastAnswerBeforeMessage(), kStallToldWithin);
    }
    EXPECT_FALSE(delegate().busy);
    letTheStallEnd();
    EXPECT_FALSE(app.host.isMenuOpen());
    EXPECT_LE(longestMainStep, kLongestStepOfTheMainQueue);
    expectEveryRequestOnTheTrackingQueue();
  }

  double longestMainStep = 0;
  std::optional<double> toldAt;
};

struct StalledOpeningCase {
  std::string name;
  bool pressAnsweredWhenMenuCloses;
  // The stall begins with the read's request of this number (0: the first) and lasts this long.
  std::size_t stallAfter;
  double stall;
  std::optional<std::string> message;
};

class OpeningWhileFinalCutStalls : public ::testing::TestWithParam<StalledOpeningCase> {};

TEST_P(OpeningWhileFinalCutStalls, OffersTheWholeMenuOrTellsSoonAndClosesTheMenu) {
  const StalledOpeningCase& row = GetParam();
  StallFlow flow;
  flow.app.host.setAnswersPopupPressWhenMenuCloses(row.pressAnsweredWhenMenuCloses);
  flow.app.host.setRequestContext([&flow] { return flow.app.scheduler.currentQueue(); });
  flow.app.host.clearRecordedRequests();
  flow.searchButton().click();
  flow.app.scheduler.runUntilIdle();
  // Pressed 0.15 s after the popup was found (and answered at the timeout, when it answers late).
  flow.app.scheduler.advance(row.pressAnsweredWhenMenuCloses ? 0.32 : 0.16);
  ASSERT_TRUE(flow.app.host.isMenuOpen());
  // The menu is read next.
  if (row.stall > 0) flow.stallAfter(row.stallAfter, row.stall);
  flow.settle();

  EXPECT_EQ(flow.messages(), row.message ? std::vector<std::string>{*row.message} : std::vector<std::string>{});
  EXPECT_EQ(flow.delegate().panel->isVisible(), !row.message);
  if (!row.message) {
    EXPECT_EQ(flow.delegate().filtered.size(), 200u) << "the whole menu";
  }
  flow.expectTheEndOfAStallHandled();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OpeningWhileFinalCutStalls,
    ::testing::Values(
        StalledOpeningCase{"a quiet Final Cut Pro opens the search with the whole menu", false, 0, 0, std::nullopt},
        StalledOpeningCase{"a hiccup of half a second in the middle of the read opens the search with the whole menu",
                           false, 100, 0.5, std::nullopt},
        StalledOpeningCase{"a stall in the middle of the read is told soon after the last answer", false, 100, 30,
                           kUnfinishedMenu},
        StalledOpeningCase{"a stall from the first request of the read on is told soon after the press", false, 0,
                           30, kUnfinishedMenu},
        StalledOpeningCase{"a press answered only once its menu closes opens the search", true, 0, 0, std::nullopt},
        // The press said it could not complete, yet the menu opened: Final Cut Pro is busy, not
        // hiding its menu behind a dialog.
        StalledOpeningCase{"a press answered only once its menu closes over a menu that does not answer is told as "
                           "Final Cut Pro busy",
                           true, 0, 30, kUnfinishedMenu}),
    sentenceName<StalledOpeningCase>);

struct StalledApplyingCase {
  std::string name;
  // The menu at the application differs from the opening's: its whole is read.
  bool menuChanged;
  std::size_t stallAfter;
  double stall;
  std::optional<std::string> message;
};

class ApplyingWhileFinalCutStalls : public ::testing::TestWithParam<StalledApplyingCase> {};

TEST_P(ApplyingWhileFinalCutStalls, AppliesOrTellsSoonAndLeavesTheRecentListAlone) {
  const StalledApplyingCase& row = GetParam();
  StallFlow flow;
  flow.open();
  ASSERT_TRUE(flow.delegate().panel->isVisible());
  flow.type("Family 150");
  ASSERT_EQ(namesOf(flow.delegate().filtered).at(0), "Family 150");
  if (row.menuChanged) {
    auto later = longMenu();
    later.insert(later.begin(), "Family 999");
    flow.app.host.setMenu({sim::build::menuOf(later)});
  }
  flow.app.host.setRequestContext([&flow] { return flow.app.scheduler.currentQueue(); });
  flow.app.host.clearRecordedRequests();
  flow.pressReturn();
  flow.app.scheduler.runUntilIdle();
  // The popup was pressed 0.15 s after the control was found again; the menu is read next.
  flow.app.scheduler.advance(0.16);
  ASSERT_TRUE(flow.app.host.isMenuOpen());
  if (row.stall > 0) flow.stallAfter(row.stallAfter, row.stall);
  flow.settle();

  EXPECT_EQ(flow.messages(), row.message ? std::vector<std::string>{*row.message} : std::vector<std::string>{});
  EXPECT_EQ(flow.delegate().recent(), row.message ? std::vector<std::string>{} : std::vector<std::string>{"Family 150"});
  EXPECT_EQ(flow.app.host.shownValue(), row.message ? "Helvetica" : "Family 150");
  flow.expectTheEndOfAStallHandled();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ApplyingWhileFinalCutStalls,
    ::testing::Values(
        StalledApplyingCase{"a quiet Final Cut Pro applies the family at its place", false, 0, 0, std::nullopt},
        StalledApplyingCase{"a quiet Final Cut Pro applies the family from a changed menu read whole", true, 0, 0,
                            std::nullopt},
        StalledApplyingCase{"a hiccup of half a second in the read of a changed menu applies the family", true, 100,
                            0.5, std::nullopt},
        StalledApplyingCase{"a stall in the read of a changed menu is told soon after the last answer", true, 100, 30,
                            kUnfinishedItems},
        StalledApplyingCase{"a stall on the way to the family's place is told without reading the whole menu", false,
                            1, 30, kUnfinishedItems}),
    sentenceName<StalledApplyingCase>);

struct StalledSearchCase {
  std::string name;
  bool applying;
  // The stall begins with the search's request of this number (0: the first) and lasts 30 s.
  std::size_t stallAfter;
  std::string message;
};

class SearchForTheControlWhileFinalCutStalls : public ::testing::TestWithParam<StalledSearchCase> {};

TEST_P(SearchForTheControlWhileFinalCutStalls, TellsSoonAfterTheLastAnswerAndPressesNothing) {
  const StalledSearchCase& row = GetParam();
  StallFlow flow(windowsWithABrowser());
  if (row.applying) {
    flow.open();
    ASSERT_TRUE(flow.delegate().panel->isVisible());
    flow.type("Family 150");
    flow.pressReturn();
    // The control was found again; it is looked for once more before the popup is pressed.
    flow.app.scheduler.runUntilIdle();
  }
  flow.app.host.setRequestContext([&flow] { return flow.app.scheduler.currentQueue(); });
  flow.app.host.clearRecordedRequests();
  flow.stallAfter(row.stallAfter, 30);
  if (!row.applying) flow.searchButton().click();
  flow.settle();

  EXPECT_EQ(flow.messages(), std::vector<std::string>{row.message});
  ASSERT_TRUE(flow.toldAt);
  // The search gave up at its first look after a second of silence, and the message came at once.
  EXPECT_LE(*flow.toldAt - flow.lastAnswerBeforeMessage(), fcp::kSilenceLimit + fcp::kMessagingTimeout);
  EXPECT_EQ(flow.popupPresses(), 0);
  EXPECT_EQ(flow.delegate().recent(), std::vector<std::string>{});
  flow.expectTheEndOfAStallHandled();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SearchForTheControlWhileFinalCutStalls,
    ::testing::Values(
        StalledSearchCase{"a stall in the middle of the opening's search for the control is told soon after the last "
                          "answer",
                          false, 20, kNoControl},
        StalledSearchCase{"a stall in the middle of the application's search for the control before its press is told "
                          "soon after the last answer",
                          true, 20, kSelectionChanged}),
    sentenceName<StalledSearchCase>);

TEST(TrackingWhileFinalCutStalls, HidesTheButtonAndAsksNoMoreThanWhenFinalCutIsQuiet) {
  SearchFlow flow;
  ASSERT_TRUE(flow.delegate().overlay->isVisible());
  // A quiet Final Cut Pro over ten seconds of tracking.
  auto before = flow.app.host.requestCount();
  flow.app.scheduler.advance(10);
  const auto quiet = flow.app.host.requestCount() - before;

  flow.app.host.stallAt(0, 30);
  before = flow.app.host.requestCount();
  flow.app.scheduler.advance(10);
  EXPECT_FALSE(flow.delegate().overlay->isVisible()) << "no popup found where Final Cut Pro answers nothing";
  EXPECT_FALSE(flow.delegate().hasActiveTarget);
  EXPECT_LE(flow.app.host.requestCount() - before, quiet);

  flow.app.scheduler.advance(21);
  EXPECT_TRUE(flow.delegate().overlay->isVisible()) << "back once Final Cut Pro answers again";
}

}  // namespace
}  // namespace serifane::testing
