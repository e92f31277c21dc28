// Opening a search and applying a family while Final Cut Pro fails the way a real application's
// accessibility does: presses that report failure and happen anyway, menus and choices that come
// late, answers without a value, slow elements, stale and reused identities, slow activation.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/app/search_flow.h"
#include "tests/app/shown_texts.h"
#include "tests/sentence_name.h"

namespace serifane::testing {
namespace {

using platform::AXError;
using sim::FaultEffect;
using testing::PrintTo;


std::vector<std::string> without(std::vector<std::string> names, const std::string& name) {
  std::erase(names, name);
  return names;
}

void inject(SearchFlow& flow, sim::HostFault fault) { flow.app.host.injectFault(std::move(fault)); }

// A press of an element with the role that goes wrong once, as `effect` says.
sim::HostFault press(std::string role, FaultEffect effect, double delay = 0) {
  return {.role = std::move(role), .request = "AXPress", .effect = effect, .delay = delay};
}

// Serifane in front, as after its setup guide, so that opening a search must bring Final Cut Pro forward.
void serifaneInFront(SearchFlow& flow) {
  flow.app.application.activateIgnoringOtherApps();
  flow.app.scheduler.runUntilIdle();
}

struct OpeningCase {
  std::string name;
  std::function<void(SearchFlow&)> before;
  // What the panel lists, in name order; none when it stays hidden.
  std::optional<std::vector<std::string>> listed;
  std::optional<std::string> message;
};

class OpeningUnderFaults : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningUnderFaults, EndsAsTheHostLetsItAndNeverLeavesTheMenuOpen) {
  const OpeningCase& row = GetParam();
  SearchFlow flow;
  row.before(flow);
  flow.delegate().openSearch();
  flow.settle();

  EXPECT_EQ(flow.messages(), row.message ? std::vector<std::string>{*row.message} : std::vector<std::string>{});
  EXPECT_EQ(flow.delegate().panel->isVisible(), row.listed.has_value());
  if (row.listed) {
    EXPECT_EQ(sorted(namesOf(flow.delegate().filtered)), *row.listed);
  }
  EXPECT_FALSE(flow.delegate().busy);
  EXPECT_FALSE(flow.app.host.isMenuOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OpeningUnderFaults,
    ::testing::Values(
        OpeningCase{"a press that reports failure but opened the menu opens the search",
                    [](SearchFlow& flow) {
                      inject(flow, press("AXPopUpButton", FaultEffect::failsButHappens));
                    },
                    sorted(kMenuFamilies), std::nullopt},
        OpeningCase{"a press slower than its timeout whose menu opens late opens the search",
                    [](SearchFlow& flow) {
                      inject(flow, press("AXPopUpButton", FaultEffect::slow, 0.3));
                    },
                    sorted(kMenuFamilies), std::nullopt},
        OpeningCase{"a menu that opens after the wait is read at a second look",
                    [](SearchFlow& flow) { flow.app.host.setMenuDelay(0.25); }, sorted(kMenuFamilies), std::nullopt},
        OpeningCase{"a menu that opens too late for the second look is closed once its message is read",
                    [](SearchFlow& flow) {
                      flow.app.host.setMenuDelay(0.45);
                      // The user takes a second to read the message.
                      flow.app.alerts.answerNext(0, [&flow] { flow.app.clock.advance(1.0); });
                    },
                    std::nullopt, kPressFailed},
        OpeningCase{"a press accepted without effect is reported as a menu that did not open",
                    [](SearchFlow& flow) {
                      inject(flow, press("AXPopUpButton", FaultEffect::emptySuccess));
                    },
                    std::nullopt, kPressFailed},
        OpeningCase{"an item whose title comes back without a value is left out",
                    [](SearchFlow& flow) {
                      inject(flow, {.role = "AXMenuItem", .request = "AXTitle", .effect = FaultEffect::emptySuccess});
                    },
                    sorted(without(kMenuFamilies, kMenuFamilies.front())), std::nullopt},
        OpeningCase{"a menu that closes in the middle of its read is not offered",
                    [](SearchFlow& flow) {
                      // The first two items answer (a slow fault of no delay catches each of their
                      // two attributes); the others are gone, as when the user closes the menu.
                      inject(flow, {.role = "AXMenuItem", .times = 4, .effect = FaultEffect::slow});
                      inject(flow, {.role = "AXMenuItem", .error = AXError::invalidUIElement, .times = -1});
                    },
                    std::nullopt, kUnfinishedMenu},
        OpeningCase{"latency varying within the timeout still opens the search",
                    [](SearchFlow& flow) { flow.app.host.setRequestCostSpread(0.02); }, sorted(kMenuFamilies),
                    std::nullopt},
        OpeningCase{"a popup slower than the timeout among fast elements is not found",
                    [](SearchFlow& flow) {
                      inject(flow, {.request = "AXRole", .times = -1, .effect = FaultEffect::slow, .delay = 0.5,
                                    .key = sim::build::kFontPopupKey});
                    },
                    std::nullopt, kNoControl},
        OpeningCase{"one failed request in the search for the control is reported",
                    [](SearchFlow& flow) {
                      // The window's role, the second request of the search.
                      inject(flow, {.requestNumber = flow.app.host.requestCount() + 2});
                    },
                    std::nullopt, kNoControl},
        OpeningCase{"Final Cut Pro slow to come forward ends the opening without a word",
                    [](SearchFlow& flow) {
                      serifaneInFront(flow);
                      flow.app.host.application()->setActivationDelay(0.3);
                    },
                    std::nullopt, std::nullopt},
        OpeningCase{"Final Cut Pro refusing to come forward ends the opening without a word",
                    [](SearchFlow& flow) {
                      serifaneInFront(flow);
                      flow.app.host.application()->setRefusesActivation(true);
                    },
                    std::nullopt, std::nullopt}),
    sentenceName<OpeningCase>);

TEST(OpeningUnderFaults, AMenuThatOpensOnlyOnASecondPressOpensAtTheNextSearch) {
  SearchFlow flow;
  inject(flow, press("AXPopUpButton", FaultEffect::emptySuccess));
  flow.open();
  ASSERT_EQ(flow.messages(), std::vector<std::string>{kPressFailed});
  flow.app.scheduler.runUntilIdle();
  flow.open();
  EXPECT_TRUE(flow.delegate().panel->isVisible());
  EXPECT_EQ(flow.popupPresses(), 2);
}

struct ApplyingCase {
  std::string name;
  // Runs before the choice, or `at` seconds after it when `at` is positive.
  double at;
  std::function<void(SearchFlow&)> meanwhile;
  bool applied;
  std::optional<std::string> message;
};

class ApplyingUnderFaults : public ::testing::TestWithParam<ApplyingCase> {};

TEST_P(ApplyingUnderFaults, RecordsTheFamilyExactlyWhenThePopupReadsItBack) {
  const ApplyingCase& row = GetParam();
  SearchFlow flow;
  flow.open();
  flow.type("songti");
  ASSERT_EQ(namesOf(flow.delegate().filtered).at(0), "宋体");
  if (row.at <= 0) row.meanwhile(flow);
  flow.pressReturn();
  if (row.at > 0) {
    flow.app.scheduler.advance(row.at);
    row.meanwhile(flow);
  }
  flow.settle();

  EXPECT_EQ(flow.messages(), row.message ? std::vector<std::string>{*row.message} : std::vector<std::string>{});
  EXPECT_EQ(flow.delegate().recent(), row.applied ? std::vector<std::string>{"宋体"} : std::vector<std::string>{});
  if (row.applied) {
    EXPECT_EQ(flow.app.host.shownValue(), "宋体");
  }
  EXPECT_FALSE(flow.delegate().busy);
  EXPECT_FALSE(flow.delegate().panel->isVisible());
  EXPECT_FALSE(flow.app.host.isMenuOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ApplyingUnderFaults,
    ::testing::Values(
        ApplyingCase{"an item press that reports failure but chose the family is confirmed", 0,
                     [](SearchFlow& flow) {
                       inject(flow, press("AXMenuItem", FaultEffect::failsButHappens));
                     },
                     true, std::nullopt},
        ApplyingCase{"an item press slower than its timeout that chooses late is confirmed", 0,
                     [](SearchFlow& flow) {
                       inject(flow, press("AXMenuItem", FaultEffect::slow, 0.25));
                     },
                     true, std::nullopt},
        ApplyingCase{"a popup press that reports failure but opened the menu applies the family", 0,
                     [](SearchFlow& flow) {
                       inject(flow, press("AXPopUpButton", FaultEffect::failsButHappens));
                     },
                     true, std::nullopt},
        ApplyingCase{"a menu that opens after the wait is read at a second look", 0,
                     [](SearchFlow& flow) { flow.app.host.setMenuDelay(0.2); }, true, std::nullopt},
        ApplyingCase{"a menu that opens too late for the second look is closed once its message is read", 0,
                     [](SearchFlow& flow) {
                       flow.app.host.setMenuDelay(0.4);
                       flow.app.alerts.answerNext(0, [&flow] { flow.app.clock.advance(1.0); });
                     },
                     false, kPopupPressFailed},
        ApplyingCase{"an inspector showing the family after the wait is confirmed at a second look", 0,
                     [](SearchFlow& flow) { flow.app.host.setSelectionDelay(0.3); }, true, std::nullopt},
        ApplyingCase{"an inspector showing the family long after is not confirmed", 0,
                     [](SearchFlow& flow) { flow.app.host.setSelectionDelay(1.0); }, false, kUnconfirmed},
        ApplyingCase{"an item press accepted without effect is not confirmed", 0,
                     [](SearchFlow& flow) {
                       inject(flow, press("AXMenuItem", FaultEffect::emptySuccess));
                     },
                     false, kUnconfirmed},
        ApplyingCase{"a failed request in the confirming search is outlasted by the second look", 0.32,
                     [](SearchFlow& flow) { inject(flow, {.role = "AXWindow", .request = "AXRole"}); }, true,
                     std::nullopt},
        ApplyingCase{"a family read back without a value is not confirmed", 0.32,
                     [](SearchFlow& flow) {
                       inject(flow, {.role = "AXPopUpButton", .request = "AXValue", .times = -1,
                                     .effect = FaultEffect::emptySuccess});
                     },
                     false, kUnconfirmed},
        ApplyingCase{"a menu that closes in the middle of its read applies nothing", 0,
                     [](SearchFlow& flow) {
                       // Its items are gone, the one at the family's place too, as when the user closes it.
                       inject(flow, {.role = "AXMenuItem", .error = AXError::invalidUIElement, .times = -1});
                     },
                     false, kUnfinishedItems},
        ApplyingCase{"Final Cut Pro slow to come forward is told as a changed selection", 0,
                     [](SearchFlow& flow) { flow.app.host.application()->setActivationDelay(0.3); }, false,
                     kSelectionChanged},
        ApplyingCase{"Final Cut Pro refusing to come forward is told as a changed selection", 0,
                     [](SearchFlow& flow) { flow.app.host.application()->setRefusesActivation(true); }, false,
                     kSelectionChanged}),
    sentenceName<ApplyingCase>);

TEST(ApplyingUnderFaults, AnotherTitleWhosePopupAnswersStaleDataIsRefusedInTheHint) {
  SearchFlow flow;
  flow.open();
  flow.type("songti");
  flow.app.host.replaceElement(sim::build::kFontPopupKey, /*staleFor=*/10.0);
  flow.app.host.clearRecordedRequests();
  flow.pressReturn();
  flow.settle();

  EXPECT_EQ(flow.delegate().hint->text(), QString::fromUtf8(kSelectionChangedHint));
  EXPECT_TRUE(flow.delegate().panel->isVisible());
  EXPECT_EQ(flow.popupPresses(), 0);
  EXPECT_TRUE(flow.delegate().recent().empty());
}

// An identity handed back to the rebuilt popup hides the change of title: the family goes to the
// title now selected, as its popup confirms.
TEST(ApplyingUnderFaults, AnotherTitleWhosePopupKeptItsIdentityGetsTheFamilyItConfirms) {
  SearchFlow flow;
  flow.app.host.setReusesIdentities(true);
  flow.open();
  flow.type("songti");
  flow.app.host.replaceElement(sim::build::kFontPopupKey);
  flow.app.host.setShownValue("Arial");
  flow.pressReturn();
  flow.settle();

  EXPECT_TRUE(flow.messages().empty());
  EXPECT_EQ(flow.app.host.shownValue(), "宋体");
  EXPECT_EQ(flow.delegate().recent(), std::vector<std::string>{"宋体"});
}

}  // namespace
}  // namespace serifane::testing
