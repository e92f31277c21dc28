// Quitting while an opening or an application is under way, however the quit comes (a quit entry,
// Command-Q, the watcher's request, a signal: each ends in the application's termination): the
// walk of Final Cut Pro's interface ends at once whatever Final Cut Pro does, nothing more is
// shown, and the font menu the application opened is closed before it goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "fcp/ax_read.h"
#include "fcp/font_target_search.h"
#include "simhost/default_host.h"
#include "tests/app/search_flow.h"
#include "tests/sentence_name.h"

namespace serifane::testing {
namespace {

using testing::PrintTo;

constexpr const char* kTrackingQueue = "app.typeloom.Typeloom.tracking";
// The families of the 20k list, which a read goes through for 20 s at 1 ms a request.
const std::vector<std::string>& bigMenu() {
  static const auto families =
      sim::readFamilyList(SERIFANE_DATA_DIR "/font-families-20k.txt").value_or(std::vector<std::string>{});
  return families;
}

// SearchFlow over the big menu and a window with much to walk, quitting from within a request to
// Final Cut Pro. In virtual time everything runs on one thread, so a quit that comes with a
// request meets the walk where one from the main thread meets it on a Mac: with that request on
// its way.
struct QuitFlow : SearchFlow {
  QuitFlow() : SearchFlow({}, windowsWithABrowser()) {
    app.host.setMenu({sim::build::menuOf(bigMenu())});
    app.host.setRequestContext([this] {
      if (!quitAt && quitWith && app.host.requestCount() + 1 == *quitWith) {
        quitAt = app.clock.uptime();
        requestsBeforeQuit = app.host.recordedRequests().size();
        delegate().quit();
      }
      return app.scheduler.currentQueue();
    });
    app.scheduler.setTaskObserver([this](const std::string& queue, double) {
      if (quitAt && !walkEndedAt && queue == kTrackingQueue) walkEndedAt = app.clock.uptime();
    });
  }
  ~QuitFlow() {
    app.scheduler.setTaskObserver({});
    app.host.setRequestContext({});
  }

  // The requests of the walks that reached Final Cut Pro once the quit came, the cancel's left
  // out: its read of the popup's children and of a child's role, and its "AXCancel".
  std::size_t walkRequestsAfterTheQuit() const {
    const auto requests = app.host.recordedRequests();
    std::size_t walked = 0;
    for (std::size_t i = requestsBeforeQuit; i < requests.size(); ++i) {
      const auto& request = requests[i];
      const bool cancels = request.name == "AXCancel" || request.name == "AXRole" ||
                           (request.name == "AXChildren" && request.role == "AXPopUpButton");
      if (!cancels) ++walked;
    }
    return walked;
  }

  std::size_t cancelsSent() const {
    const auto requests = app.host.recordedRequests();
    return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), [](const auto& request) {
      return request.isAction && request.name == "AXCancel";
    }));
  }

  // Lets the opening or application just begun find the control and press the popup, 0.15 s
  // later: its menu is open, and read next.
  void letThePopupBePressed() {
    app.scheduler.runUntilIdle();
    app.scheduler.advance(0.16);
  }

  // The request with this number, counted from the next one (0).
  std::size_t request(std::size_t fromNext) const { return app.host.requestCount() + 1 + fromNext; }

  std::optional<std::size_t> quitWith;
  std::optional<double> quitAt;
  std::size_t requestsBeforeQuit = 0;
  // When the task of the tracking queue that met the quit ended: what the quit waits for.
  std::optional<double> walkEndedAt;
};

struct QuittingCase {
  std::string name;
  bool applying;
  // The quit comes with the request of this number (0: the first) of the read of the menu, or else
  // of the search for the control before the popup is pressed.
  bool inTheRead;
  std::size_t quitWith;
  // Final Cut Pro stalls, for 30 s, from this many requests before the one the quit comes with.
  std::optional<std::size_t> stallsBefore;
  // Final Cut Pro's menu once it answers again; none where the quit met a stall, which it does
  // not wait out: the menu is Final Cut Pro's to close then.
  std::optional<bool> menuOpen;
};

class QuittingWhileFinalCutProIsAsked : public ::testing::TestWithParam<QuittingCase> {};

TEST_P(QuittingWhileFinalCutProIsAsked, EndsTheWalkAtOnceShowsNothingAndClosesTheMenu) {
  const QuittingCase& row = GetParam();
  ASSERT_GT(bigMenu().size(), 10000u);
  QuitFlow flow;
  if (row.applying) {
    flow.open();
    ASSERT_TRUE(flow.delegate().panel->isVisible());
    flow.type(QString::fromStdString(bigMenu()[5000]));
    // A menu that changed since the opening is read whole.
    auto later = bigMenu();
    later.insert(later.begin(), "Added Family");
    flow.app.host.setMenu({sim::build::menuOf(later)});
  }
  flow.app.host.clearRecordedRequests();
  if (row.inTheRead) {
    if (row.applying) {
      flow.pressReturn();
    } else {
      flow.searchButton().click();
    }
    flow.letThePopupBePressed();
    ASSERT_TRUE(flow.app.host.isMenuOpen());
  } else if (row.applying) {
    flow.pressReturn();
    // The control was found again; it is looked for once more before the popup is pressed.
    flow.app.scheduler.runUntilIdle();
  }
  flow.quitWith = flow.request(row.quitWith);
  if (row.stallsBefore) flow.app.host.stallAt(*flow.quitWith - *row.stallsBefore, 30);
  if (!row.inTheRead && !row.applying) flow.searchButton().click();
  flow.settle();

  ASSERT_TRUE(flow.quitAt);
  EXPECT_TRUE(flow.app.application.isTerminated());
  EXPECT_EQ(flow.walkRequestsAfterTheQuit(), 1u) << "the request on its way when the quit came, and no other";
  ASSERT_TRUE(flow.walkEndedAt);
  // That request, and the cancel, each waits out its timeout at most.
  EXPECT_LE(*flow.walkEndedAt - *flow.quitAt, 2 * fcp::kMessagingTimeout + 0.01);
  EXPECT_EQ(flow.messages(), std::vector<std::string>{});
  EXPECT_EQ(flow.delegate().recent(), std::vector<std::string>{});
  EXPECT_EQ(flow.app.host.shownValue(), "Helvetica");
  EXPECT_LE(flow.cancelsSent(), 1u);
  if (const auto end = flow.app.host.stallEnd(); end && *end > flow.app.clock.uptime()) {
    flow.app.scheduler.advance(*end - flow.app.clock.uptime());
  }
  flow.app.scheduler.advance(2.0);
  if (row.menuOpen) {
    EXPECT_EQ(flow.app.host.isMenuOpen(), *row.menuOpen);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QuittingWhileFinalCutProIsAsked,
    ::testing::Values(
        QuittingCase{"quitting in the middle of an opening's read of a big menu closes the menu", false, true, 10000,
                     std::nullopt, false},
        QuittingCase{"quitting in the middle of an application's read of a big changed menu closes the menu", true,
                     true, 10000, std::nullopt, false},
        QuittingCase{"quitting in the middle of an opening's search for the control presses nothing", false, false,
                     20, std::nullopt, false},
        QuittingCase{"quitting in the middle of an application's search for the control presses nothing", true, false,
                     20, std::nullopt, false},
        QuittingCase{"quitting while Final Cut Pro stalls in the middle of the read does not wait for the stall",
                     false, true, 10000, 3, std::nullopt},
        QuittingCase{"quitting while Final Cut Pro stalls in the search for the control does not wait for the stall",
                     false, false, 20, 3, false}),
    sentenceName<QuittingCase>);

TEST(Quitting, ClosesAMenuThatACancelDidNotReachOnceFinalCutProAnswers) {
  QuitFlow flow;
  flow.searchButton().click();
  flow.letThePopupBePressed();
  ASSERT_TRUE(flow.app.host.isMenuOpen());
  // A stall in the middle of the read: the opening tells of it, and leaves the menu to later.
  flow.app.host.stallAt(flow.request(1000), 5);
  flow.app.alerts.answerNext(0);
  flow.settle();
  ASSERT_EQ(flow.messages().size(), 1u);
  ASSERT_FALSE(flow.delegate().busy);
  ASSERT_TRUE(flow.app.host.isMenuOpen());

  // Final Cut Pro answers again, and the user quits before a tracking pass gets to the menu.
  flow.delegate().timer->invalidate();
  flow.app.scheduler.advance(*flow.app.host.stallEnd() - flow.app.clock.uptime());
  ASSERT_TRUE(flow.app.host.isMenuOpen());
  const std::size_t before = flow.cancelsSent();
  flow.delegate().quit();
  EXPECT_EQ(flow.cancelsSent(), before + 1);
  EXPECT_FALSE(flow.app.host.isMenuOpen());
}

TEST(Quitting, LeavesAMenuTheUserOpenedAlone) {
  QuitFlow flow;
  flow.open();
  ASSERT_TRUE(flow.delegate().panel->isVisible());
  QTest::keyClick(flow.delegate().search.get(), Qt::Key_Escape);
  flow.app.scheduler.advance(1.0);
  // The user opens the font menu in Final Cut Pro.
  auto target = fcp::fontTarget(fcp::BridgeContext{flow.app.accessibility, flow.app.workspace, flow.app.clock});
  ASSERT_TRUE(target);
  flow.app.accessibility.performAction(target->element(), "AXPress");
  ASSERT_TRUE(flow.app.host.isMenuOpen());
  const std::size_t before = flow.cancelsSent();
  flow.delegate().quit();
  EXPECT_EQ(flow.cancelsSent(), before);
  EXPECT_TRUE(flow.app.host.isMenuOpen());
}

}  // namespace
}  // namespace serifane::testing
