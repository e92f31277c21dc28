#include "simhost/sim_host.h"

#include <gtest/gtest.h>

#include "platform/sim/virtual_scheduler.h"
#include "simhost/host_builder.h"
#include "simhost/sim_accessibility.h"
#include "tests/sentence_name.h"

namespace serifane::sim {
namespace {

using platform::AXElementRef;
using platform::AXError;
using namespace build;

constexpr const char* kScrollKey = "scroll";

std::vector<HostNode> inspectorWindow() {
  return {window({group({group({checkBox(kTextInspectorTab)}),
                         withKey(scrollArea({1000, 100, 400, 300},
                                            {group({fontPopup({1100, 150, 200, 22}, "Helvetica",
                                                              {"Arial", "Helvetica", "苹方-简"})})}),
                                 kScrollKey)})})};
}

struct SimHostTest : ::testing::Test {
  VirtualClock clock;
  VirtualScheduler scheduler{clock};
  SimWorkspace workspace{scheduler};
  SimHost host{workspace, clock, inspectorWindow()};
  SimAccessibility ax{host};

  SimHostTest() { host.start(); }

  AXElementRef app() { return ax.createApplicationElement(host.application()->processIdentifier()); }

  std::vector<AXElementRef> list(const AXElementRef& element, const char* attribute = "AXChildren") {
    auto result = ax.copyAttributeValue(element, attribute);
    EXPECT_EQ(result.error, AXError::success) << attribute;
    if (result.error != AXError::success || !result.value) return {};
    return std::get<std::vector<AXElementRef>>(*result.value);
  }

  std::string text(const AXElementRef& element, const char* attribute) {
    auto result = ax.copyAttributeValue(element, attribute);
    if (result.error != AXError::success || !result.value) return "<" + std::to_string(int(result.error)) + ">";
    return std::get<std::string>(*result.value);
  }

  // window > inspector > scroll area > group > popup
  AXElementRef popup() {
    auto window = list(app(), "AXWindows").at(0);
    auto inspector = list(window).at(0);
    auto area = list(inspector).at(1);
    return list(list(area).at(0)).at(0);
  }

  platform::AXPoint position(const AXElementRef& element) {
    platform::AXPoint point{-1, -1};
    auto read = ax.copyAttributeValue(element, "AXPosition");
    if (read.error == AXError::success && read.value) {
      platform::axValueGetValue(std::get<platform::AXValueBox>(*read.value), platform::AXValueType::cgPoint, point);
    }
    return point;
  }

  std::vector<std::string> menuTitles(const AXElementRef& popupElement) {
    std::vector<std::string> titles;
    for (const auto& menu : list(popupElement)) {
      EXPECT_EQ(text(menu, "AXRole"), "AXMenu");
      for (const auto& item : list(menu)) titles.push_back(text(item, "AXTitle"));
    }
    return titles;
  }
};

TEST_F(SimHostTest, RunsAsFinalCutProInTheWorkspaceAndComesToTheFront) {
  auto listed = workspace.runningApplications("com.apple.FinalCut");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0], host.application());
  EXPECT_TRUE(host.bringToFront());
  EXPECT_EQ(workspace.frontmostApplication(), host.application());
  EXPECT_EQ(host.start(), host.application()) << "a running host is not started twice";
}

TEST_F(SimHostTest, PressingThePopupOpensItsMenuAndAnItemSetsTheFamily) {
  auto element = popup();
  EXPECT_EQ(text(element, "AXValue"), "Helvetica");
  EXPECT_TRUE(menuTitles(element).empty());

  ASSERT_EQ(ax.performAction(element, "AXPress"), AXError::success);
  EXPECT_TRUE(host.isMenuOpen());
  EXPECT_EQ(menuTitles(element), (std::vector<std::string>{"Arial", "Helvetica", "苹方-简"}));

  auto item = list(list(element).at(0)).at(2);
  ASSERT_EQ(ax.performAction(item, "AXPress"), AXError::success);
  EXPECT_EQ(text(element, "AXValue"), "苹方-简");
  EXPECT_EQ(host.shownValue(), "苹方-简");
  EXPECT_FALSE(host.isMenuOpen());
  EXPECT_TRUE(menuTitles(element).empty());
  EXPECT_EQ(ax.performAction(item, "AXPress"), AXError::invalidUIElement) << "items of a closed menu are gone";
}

TEST_F(SimHostTest, CancelOnTheMenuClosesItWithoutAChange) {
  auto element = popup();
  ax.performAction(element, "AXPress");
  auto menu = list(element).at(0);
  EXPECT_EQ(ax.performAction(menu, "AXCancel"), AXError::success);
  EXPECT_FALSE(host.isMenuOpen());
  EXPECT_EQ(host.shownValue(), "Helvetica");
}

TEST_F(SimHostTest, ElementsAreEqualByIdentityNotByReference) {
  auto first = popup();
  auto second = popup();
  EXPECT_NE(first, second);
  EXPECT_TRUE(ax.isEqual(first, second));
  EXPECT_FALSE(ax.isEqual(first, app()));
  ASSERT_TRUE(host.replaceElement(kFontPopupKey));
  EXPECT_FALSE(ax.isEqual(first, popup()));
  EXPECT_EQ(ax.copyAttributeValue(first, "AXRole").error, AXError::invalidUIElement);
}

TEST_F(SimHostTest, WithoutPermissionEveryRequestIsRefusedBeforeReachingTheHost) {
  auto element = app();
  ax.setTrusted(false);
  EXPECT_FALSE(ax.isProcessTrusted());
  EXPECT_FALSE(ax.isProcessTrustedWithOptions(false));
  EXPECT_FALSE(ax.isProcessTrustedWithOptions(true));
  EXPECT_EQ(ax.promptCount(), 1);
  EXPECT_EQ(ax.copyAttributeValue(element, "AXWindows").error, AXError::apiDisabled);
  EXPECT_EQ(ax.performAction(element, "AXPress"), AXError::apiDisabled);
  EXPECT_EQ(host.requestCount(), 0u);

  ax.setTrusted(true);
  EXPECT_TRUE(ax.isProcessTrustedWithOptions(true));
  EXPECT_EQ(ax.promptCount(), 1) << "no prompt once trusted";
  EXPECT_EQ(list(element, "AXWindows").size(), 1u);
}

TEST_F(SimHostTest, AQuitHostAnswersNothingAndARestartIsANewProcess) {
  auto before = app();
  const auto oldPid = host.application()->processIdentifier();
  host.quit();
  EXPECT_FALSE(host.isRunning());
  EXPECT_TRUE(workspace.runningApplications("com.apple.FinalCut").empty());
  EXPECT_EQ(ax.copyAttributeValue(before, "AXWindows").error, AXError::cannotComplete);

  host.start();
  EXPECT_NE(host.application()->processIdentifier(), oldPid);
  EXPECT_EQ(ax.copyAttributeValue(before, "AXWindows").error, AXError::cannotComplete);
  EXPECT_EQ(list(app(), "AXWindows").size(), 1u);
}

TEST_F(SimHostTest, EachRequestCostsVirtualTimeAndABusyHostTimesOut) {
  auto element = app();
  const double start = clock.uptime();
  host.setRequestCost(0.01);
  ax.copyAttributeValue(element, "AXRole");
  EXPECT_NEAR(clock.uptime() - start, 0.01, 1e-6);

  host.setBusy(true);
  ax.setMessagingTimeout(element, 0.15f);
  EXPECT_EQ(ax.copyAttributeValue(element, "AXRole").error, AXError::cannotComplete);
  EXPECT_NEAR(clock.uptime() - start, 0.01 + 0.15, 1e-6);
  EXPECT_EQ(ax.copyAttributeValue(app(), "AXRole").error, AXError::cannotComplete);
  EXPECT_NEAR(clock.uptime() - start, 0.01 + 0.15 + SimHost::kSystemMessagingTimeout, 1e-6)
      << "a fresh element waits the system-wide timeout";
  EXPECT_EQ(host.requestCount(), 3u);
}

TEST_F(SimHostTest, AStallAnswersNothingFromItsRequestOnUntilItIsOver) {
  auto element = popup();
  host.setRequestCost(0.01);
  host.setRecordsRequests(true);
  ax.setMessagingTimeout(element, 0.15f);
  host.stallAt(host.requestCount() + 2, 0.5);
  const double start = clock.uptime();
  for (int i = 0; i < 5; ++i) ax.copyAttributeValue(element, "AXRole");
  ASSERT_EQ(host.stallEnd(), start + 0.01 + 0.5) << "from the second request on";

  const struct {
    AXError result;
    double end;
  } expected[] = {
      {AXError::success, 0.01},
      {AXError::cannotComplete, 0.16},
      {AXError::cannotComplete, 0.31},
      {AXError::cannotComplete, 0.46},
      {AXError::success, 0.52},  // within its timeout of the stall's end: answered once it is over
  };
  const auto requests = host.recordedRequests();
  ASSERT_EQ(requests.size(), std::size(expected));
  for (std::size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(requests[i].result, expected[i].result);
    EXPECT_NEAR(requests[i].end - start, expected[i].end, 1e-6);
  }
}

TEST_F(SimHostTest, APressThatAStallLeftUnansweredIsDoneOnceTheStallIsOver) {
  auto element = popup();
  ax.setMessagingTimeout(element, 0.15f);
  host.stallAt(0, 2.0);
  EXPECT_EQ(ax.performAction(element, "AXPress"), AXError::cannotComplete);
  scheduler.advance(1.5);
  EXPECT_FALSE(host.isMenuOpen());
  scheduler.advance(0.5);
  EXPECT_TRUE(host.isMenuOpen());
}

TEST_F(SimHostTest, APopupsPressMayBeAnsweredOnlyOnceItsMenuCloses) {
  auto element = popup();
  host.setAnswersPopupPressWhenMenuCloses(true);
  ax.setMessagingTimeout(element, 0.15f);
  const double start = clock.uptime();
  EXPECT_EQ(ax.performAction(element, "AXPress"), AXError::cannotComplete);
  EXPECT_NEAR(clock.uptime() - start, 0.15, 1e-6) << "the timeout";
  EXPECT_EQ(menuTitles(element), (std::vector<std::string>{"Arial", "Helvetica", "苹方-简"}));
  EXPECT_EQ(ax.performAction(list(list(element).at(0)).at(1), "AXPress"), AXError::success);
  EXPECT_FALSE(host.isMenuOpen());
}

TEST_F(SimHostTest, AHostSlowerThanTheTimeoutFailsAfterTheTimeout) {
  auto element = app();
  host.setRequestCost(0.5);
  ax.setMessagingTimeout(element, 0.15f);
  const double start = clock.uptime();
  EXPECT_EQ(ax.copyAttributeValue(element, "AXRole").error, AXError::cannotComplete);
  EXPECT_NEAR(clock.uptime() - start, 0.15, 1e-6);
}

TEST_F(SimHostTest, AnInjectedFaultFailsOnlyTheMatchingRequestsItWasToldTo) {
  auto element = popup();
  host.injectFault({.role = "AXPopUpButton", .request = "AXPress", .error = AXError::cannotComplete});
  EXPECT_EQ(ax.copyAttributeValue(element, "AXValue").error, AXError::success);
  EXPECT_EQ(ax.performAction(element, "AXPress"), AXError::cannotComplete);
  EXPECT_FALSE(host.isMenuOpen());
  EXPECT_EQ(ax.performAction(element, "AXPress"), AXError::success);
  EXPECT_TRUE(host.isMenuOpen());

  host.injectFault({.role = "AXPopUpButton", .request = "AXValue", .error = AXError::failure, .times = -1,
                    .deliversValueAnyway = true});
  for (int i = 0; i < 3; ++i) {
    auto read = ax.copyAttributeValue(element, "AXValue");
    EXPECT_EQ(read.error, AXError::failure);
    EXPECT_TRUE(read.value.has_value()) << "the value arrives together with the error code";
  }
  host.clearFaults();
  EXPECT_EQ(text(element, "AXValue"), "Helvetica");
}

TEST_F(SimHostTest, SelectionsCanBeIgnoredOrRebuildThePopup) {
  auto element = popup();
  host.setIgnoresSelections(true);
  ax.performAction(element, "AXPress");
  ax.performAction(list(list(element).at(0)).at(0), "AXPress");
  EXPECT_FALSE(host.isMenuOpen());
  EXPECT_EQ(host.shownValue(), "Helvetica");

  host.setIgnoresSelections(false);
  host.setReplacesPopupOnSelection(true);
  ax.performAction(element, "AXPress");
  ax.performAction(list(list(element).at(0)).at(0), "AXPress");
  EXPECT_EQ(host.shownValue(), "Arial");
  EXPECT_FALSE(ax.isEqual(element, popup()));
}

TEST_F(SimHostTest, ScrollingMovesThePopupAboveTheVisibleBand) {
  auto element = popup();
  EXPECT_DOUBLE_EQ(position(element).y, 150);
  ASSERT_TRUE(host.setScrolledOutOfView(true));
  EXPECT_LT(position(element).y + 11, 100) << "the centre lies above the scroll area's top edge";
  ASSERT_TRUE(host.setScrolledOutOfView(false));
  EXPECT_DOUBLE_EQ(position(element).y, 150);
}

TEST_F(SimHostTest, AScrollAreaMovedWithItsContentCarriesThePopupAlong) {
  auto element = popup();
  ASSERT_TRUE(host.setFrameMovingContent(kScrollKey, {1020, 90, 400, 200}));
  EXPECT_DOUBLE_EQ(position(element).x, 1120);
  EXPECT_DOUBLE_EQ(position(element).y, 140);
  EXPECT_FALSE(host.setFrameMovingContent("no such key", {}));
}

TEST_F(SimHostTest, ScrollingByHandStopsAtTheEndsOfTheContent) {
  auto element = popup();
  ASSERT_TRUE(host.setFrame(kFontPopupKey, {1100, 450, 200, 22}));  // 72 points below the area's bottom
  ASSERT_TRUE(host.scrollBy(kScrollKey, 50));
  EXPECT_DOUBLE_EQ(position(element).y, 400);
  host.scrollBy(kScrollKey, 100);
  EXPECT_DOUBLE_EQ(position(element).y, 378);
  host.scrollBy(kScrollKey, -500);
  EXPECT_DOUBLE_EQ(position(element).y, 450);
  EXPECT_FALSE(host.scrollBy(kFontPopupKey, 10)) << "only a scroll area scrolls";
}

TEST_F(SimHostTest, ObserversHearOfChangesButNotOfReadsAndMayReadTheHost) {
  std::vector<std::string> seen;
  const auto id = host.addChangeObserver([&] { seen.push_back(host.shownValue()); });
  auto element = popup();
  EXPECT_TRUE(seen.empty());
  ax.performAction(element, "AXPress");
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(ax.performAction(app(), "AXPress"), AXError::actionUnsupported);
  EXPECT_EQ(seen.size(), 1u) << "a refused action changes nothing";
  host.setShownValue("Arial");
  EXPECT_EQ(seen, (std::vector<std::string>{"Helvetica", "Arial"}));
  host.removeChangeObserver(id);
  host.setShownValue("Helvetica");
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SimHostTest, AHiddenControlLeavesItsParentAndStopsAnswering) {
  auto element = popup();
  ASSERT_TRUE(host.setShown(kFontPopupKey, false));
  EXPECT_EQ(ax.copyAttributeValue(element, "AXRole").error, AXError::invalidUIElement);
  auto window = list(app(), "AXWindows").at(0);
  auto area = list(list(window).at(0)).at(1);
  EXPECT_TRUE(list(list(area).at(0)).empty());
  host.setShown(kFontPopupKey, true);
  EXPECT_EQ(text(element, "AXRole"), "AXPopUpButton");
}

TEST_F(SimHostTest, RecordedRequestsCarryTheirTimeoutAndContext) {
  host.setRecordsRequests(true);
  host.setRequestContext([&] { return std::string("tracking"); });
  auto element = app();
  ax.setMessagingTimeout(element, 0.15f);
  ax.copyAttributeValue(element, "AXWindows");
  ax.performAction(element, "AXPress");
  auto requests = host.recordedRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].role, "AXApplication");
  EXPECT_EQ(requests[0].name, "AXWindows");
  EXPECT_FLOAT_EQ(requests[0].timeout, 0.15f);
  EXPECT_EQ(requests[0].context, "tracking");
  EXPECT_TRUE(requests[1].isAction);
  EXPECT_EQ(requests[1].result, AXError::actionUnsupported);
}

// Each attribute of a read of several as "error:text", the whole request's error alone when it failed.
std::string describe(const platform::AXMultipleCopyResult& answer) {
  if (answer.error != AXError::success) return "<" + std::to_string(int(answer.error)) + ">";
  std::string text;
  for (const auto& result : answer.results) {
    const auto* value = result.value ? std::get_if<std::string>(&*result.value) : nullptr;
    text += (text.empty() ? "" : " ") + std::to_string(int(result.error)) + ":" + (value ? *value : "");
  }
  return text;
}

TEST_F(SimHostTest, SeveralAttributesReadTogetherAreOneRequestEachMeetingTheFaults) {
  const std::string_view roleAndDescription[] = {"AXRole", "AXDescription"};
  const struct {
    const char* name;
    std::optional<SimHost::Fault> fault;
    std::string answer;
    double cost;
    double requestCost = 0.01;
  } rows[] = {
      {"both answered for the cost of one request", std::nullopt, "0:AXPopUpButton 0:字体系列", 0.01},
      {"a fault of one attribute is its own", SimHost::Fault{.request = "AXDescription", .error = AXError::noValue},
       "0:AXPopUpButton -25212:", 0.01},
      {"success without a value for one attribute",
       SimHost::Fault{.request = "AXRole", .effect = FaultEffect::emptySuccess}, "0: 0:字体系列", 0.01},
      {"a slow attribute slows the whole request",
       SimHost::Fault{.request = "AXDescription", .effect = FaultEffect::slow, .delay = 0.05},
       "0:AXPopUpButton 0:字体系列", 0.06},
      {"a slow attribute past the timeout fails the whole request",
       SimHost::Fault{.request = "AXDescription", .effect = FaultEffect::slow, .delay = 0.5}, "<-25204>", 0.15},
      {"attributes that faults catch one and all answer with them, however slow the host",
       SimHost::Fault{.error = AXError::failure, .times = -1}, "-25200: -25200:", 0.3, 0.3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto element = popup();
    host.clearFaults();
    host.setRequestCost(row.requestCost);
    if (row.fault) host.injectFault(*row.fault);
    ax.setMessagingTimeout(element, 0.15f);
    const auto before = host.requestCount();
    const double start = clock.uptime();
    EXPECT_EQ(describe(ax.copyMultipleAttributeValues(element, roleAndDescription)), row.answer);
    EXPECT_EQ(host.requestCount(), before + 1);
    EXPECT_NEAR(clock.uptime() - start, row.cost, 1e-6);
  }
}

TEST_F(SimHostTest, AReadOfSeveralAttributesFailsAsAWholeWhereAnyRequestWould) {
  const std::string_view roleAndTitle[] = {"AXRole", "AXTitle"};
  auto element = popup();
  ax.setMessagingTimeout(element, 0.15f);
  EXPECT_EQ(describe(ax.copyMultipleAttributeValues(element, {})), "<-25201>") << "no attribute asked";
  host.setBusy(true);
  EXPECT_EQ(describe(ax.copyMultipleAttributeValues(element, roleAndTitle)), "<-25204>") << "a busy host";
  host.setBusy(false);
  ASSERT_TRUE(host.setShown(kFontPopupKey, false));
  EXPECT_EQ(describe(ax.copyMultipleAttributeValues(element, roleAndTitle)), "<-25202>") << "an element gone";
  ax.setTrusted(false);
  EXPECT_EQ(describe(ax.copyMultipleAttributeValues(element, roleAndTitle)), "<-25211>") << "no permission";
}

TEST_F(SimHostTest, AReadOfSeveralAttributesIsRecordedAsOneRequest) {
  auto element = popup();
  host.setRecordsRequests(true);
  const std::string_view roleAndValue[] = {"AXRole", "AXValue"};
  ax.copyMultipleAttributeValues(element, roleAndValue);
  const auto requests = host.recordedRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].name, "AXRole+AXValue");
  EXPECT_EQ(requests[0].text, "AXPopUpButton+Helvetica");
  EXPECT_EQ(requests[0].result, AXError::success);
}

TEST_F(SimHostTest, ASnapshotShowsTheLiveTreeWithoutAskingTheProcess) {
  auto element = popup();
  ax.performAction(element, "AXPress");
  host.setScrolledOutOfView(true);
  const auto before = host.requestCount();
  const HostNode tree = host.snapshot();
  EXPECT_EQ(host.requestCount(), before);

  const HostNode& shownPopup = tree.children.at(0).children.at(0).children.at(1).children.at(0).children.at(0);
  EXPECT_EQ(shownPopup.key, kFontPopupKey);
  EXPECT_LT(shownPopup.frame->y, 100) << "frames as scrolled";
  ASSERT_EQ(shownPopup.children.size(), 1u) << "the open menu";
  EXPECT_EQ(shownPopup.children[0].children.size(), 3u);

  host.setShown(kFontPopupKey, false);
  EXPECT_TRUE(host.snapshot().children.at(0).children.at(0).children.at(1).children.at(0).children.empty());
}

struct FaultEffectCase {
  std::string name;
  HostFault fault;
  AXError pressResult;
  bool openAtOnce;
  bool openASecondLater;
  double pressTakes;
};

void PrintTo(const FaultEffectCase& row, std::ostream* out) { *out << row.name; }

struct FaultEffectTest : SimHostTest, ::testing::WithParamInterface<FaultEffectCase> {};

TEST_P(FaultEffectTest, APressOfThePopupGoesWrongAsTheFaultSays) {
  const FaultEffectCase& row = GetParam();
  auto element = popup();
  ax.setMessagingTimeout(element, 0.15f);
  host.injectFault(row.fault);
  const double start = clock.uptime();
  EXPECT_EQ(ax.performAction(element, "AXPress"), row.pressResult);
  EXPECT_NEAR(clock.uptime() - start, row.pressTakes, 1e-6);
  EXPECT_EQ(host.isMenuOpen(), row.openAtOnce);
  scheduler.advance(1.0);
  EXPECT_EQ(host.isMenuOpen(), row.openASecondLater);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FaultEffectTest,
    ::testing::Values(
        FaultEffectCase{"a failed press does nothing", {.request = "AXPress"}, AXError::cannotComplete, false, false,
                        SimHost::kDefaultRequestCost},
        FaultEffectCase{"a press that fails may still happen",
                        {.request = "AXPress", .effect = FaultEffect::failsButHappens}, AXError::cannotComplete, true,
                        true, SimHost::kDefaultRequestCost},
        FaultEffectCase{"a press may be accepted without effect",
                        {.request = "AXPress", .effect = FaultEffect::emptySuccess}, AXError::success, false, false,
                        SimHost::kDefaultRequestCost},
        FaultEffectCase{"a slow press within its timeout is answered",
                        {.request = "AXPress", .effect = FaultEffect::slow, .delay = 0.1}, AXError::success, true, true,
                        SimHost::kDefaultRequestCost + 0.1},
        FaultEffectCase{"a press slower than its timeout fails, then happens",
                        {.request = "AXPress", .effect = FaultEffect::slow, .delay = 0.5}, AXError::cannotComplete,
                        false, true, 0.15}),
    serifane::testing::sentenceName<FaultEffectCase>);

TEST_F(SimHostTest, ASuccessMayCarryNoValue) {
  auto element = popup();
  host.injectFault({.request = "AXValue", .effect = FaultEffect::emptySuccess});
  const auto read = ax.copyAttributeValue(element, "AXValue");
  EXPECT_EQ(read.error, AXError::success);
  EXPECT_FALSE(read.value.has_value());
  EXPECT_EQ(text(element, "AXValue"), "Helvetica");
}

TEST_F(SimHostTest, AFaultMayAimAtOneElementOrAtTheNthRequest) {
  auto element = popup();
  auto application = app();
  host.injectFault({.request = "AXRole", .times = -1, .key = kFontPopupKey});
  EXPECT_EQ(ax.copyAttributeValue(element, "AXRole").error, AXError::cannotComplete);
  EXPECT_EQ(ax.copyAttributeValue(application, "AXRole").error, AXError::success);
  ASSERT_TRUE(host.replaceElement(kFontPopupKey));
  EXPECT_EQ(ax.copyAttributeValue(popup(), "AXRole").error, AXError::cannotComplete) << "the key moves with the node";
  host.clearFaults();

  const std::size_t next = host.requestCount() + 1;
  host.injectFault({.error = AXError::failure, .requestNumber = next + 1});
  EXPECT_EQ(ax.copyAttributeValue(application, "AXRole").error, AXError::success);
  EXPECT_EQ(ax.copyAttributeValue(application, "AXRole").error, AXError::failure);
  EXPECT_EQ(ax.copyAttributeValue(application, "AXRole").error, AXError::success);
}

// Which of `count` reads of a host seeded with `seed` a fault of the given probability catches.
std::vector<bool> caughtReads(std::uint64_t seed, double probability, int count) {
  VirtualClock clock;
  VirtualScheduler scheduler{clock};
  SimWorkspace workspace{scheduler};
  SimHost host{workspace, clock, {}};
  SimAccessibility ax{host};
  host.start();
  host.setRandomSeed(seed);
  host.injectFault({.times = -1, .probability = probability});
  auto application = ax.createApplicationElement(host.application()->processIdentifier());
  std::vector<bool> caught;
  for (int i = 0; i < count; ++i) {
    caught.push_back(ax.copyAttributeValue(application, "AXRole").error != AXError::success);
  }
  return caught;
}

TEST(SimHostRandomTest, AFaultWithAProbabilityCatchesSomeRequestsTheSameWayForTheSameSeed) {
  const auto first = caughtReads(7, 0.3, 1000);
  EXPECT_EQ(caughtReads(7, 0.3, 1000), first);
  EXPECT_NE(caughtReads(8, 0.3, 1000), first);
  const auto caught = std::count(first.begin(), first.end(), true);
  EXPECT_GT(caught, 200);
  EXPECT_LT(caught, 400);
}

TEST_F(SimHostTest, LatencyVariesFromRequestToRequestWithinItsSpread) {
  auto element = app();
  host.setRequestCost(0.01);
  host.setRequestCostSpread(0.02);
  std::vector<double> costs;
  for (int i = 0; i < 50; ++i) {
    const double start = clock.uptime();
    ax.copyAttributeValue(element, "AXRole");
    costs.push_back(clock.uptime() - start);
  }
  const auto [least, most] = std::minmax_element(costs.begin(), costs.end());
  EXPECT_GE(*least, 0.01 - 1e-9);
  EXPECT_LE(*most, 0.03 + 1e-9);
  EXPECT_GT(*most - *least, 0.01) << "not one cost for all";
}

TEST_F(SimHostTest, AMenuMayOpenLateAndAChoiceShowLate) {
  auto element = popup();
  host.setMenuDelay(0.3);
  host.setSelectionDelay(0.4);
  ASSERT_EQ(ax.performAction(element, "AXPress"), AXError::success);
  scheduler.advance(0.29);
  EXPECT_FALSE(host.isMenuOpen());
  EXPECT_TRUE(menuTitles(element).empty());
  scheduler.advance(0.02);
  EXPECT_EQ(menuTitles(element), (std::vector<std::string>{"Arial", "Helvetica", "苹方-简"}));

  ASSERT_EQ(ax.performAction(list(list(element).at(0)).at(0), "AXPress"), AXError::success);
  EXPECT_FALSE(host.isMenuOpen()) << "the menu closes at once";
  scheduler.advance(0.39);
  EXPECT_EQ(text(element, "AXValue"), "Helvetica");
  scheduler.advance(0.02);
  EXPECT_EQ(text(element, "AXValue"), "Arial");
}

TEST_F(SimHostTest, ARebuiltElementAnswersStaleDataBeforeItTurnsInvalid) {
  auto old = popup();
  ASSERT_TRUE(host.replaceElement(kFontPopupKey, 0.5));
  host.setShownValue("Arial");
  EXPECT_EQ(text(popup(), "AXValue"), "Arial");
  EXPECT_EQ(text(old, "AXValue"), "Helvetica") << "what it showed when it was rebuilt";
  EXPECT_EQ(text(old, "AXRole"), "AXPopUpButton");
  EXPECT_EQ(ax.performAction(old, "AXPress"), AXError::cannotComplete);
  EXPECT_FALSE(host.isMenuOpen());
  scheduler.advance(0.5);
  EXPECT_EQ(ax.copyAttributeValue(old, "AXValue").error, AXError::invalidUIElement);
}

TEST_F(SimHostTest, IdentitiesOfElementsThatAreGoneMayBeHandedOutAgain) {
  host.setReusesIdentities(true);
  auto before = popup();
  ASSERT_TRUE(host.replaceElement(kFontPopupKey));
  EXPECT_TRUE(ax.isEqual(before, popup())) << "the rebuilt popup took the identity back";

  ax.performAction(before, "AXPress");
  auto firstItem = list(list(before).at(0)).at(0);
  ax.performAction(list(before).at(0), "AXCancel");
  ax.performAction(before, "AXPress");
  EXPECT_EQ(text(firstItem, "AXRole"), "AXMenuItem") << "an item of the closed menu denotes one of the new menu";
}

}  // namespace
}  // namespace serifane::sim
