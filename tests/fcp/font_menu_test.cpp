#include "fcp/font_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/fcp/sim_final_cut.h"

namespace serifane::fcp {
namespace {

using sim::HostNode;
using namespace sim::build;
using testing::inspector;
using testing::SimFinalCut;

// A host whose font popup opens `menu`, with the target found and the menu open.
struct MenuFixture : SimFinalCut {
  explicit MenuFixture(std::vector<HostNode> menu, bool open = true) : SimFinalCut({window({inspector()})}) {
    host.setMenu(std::move(menu));
    target = search();
    if (open) accessibility.performAction(target->element(), "AXPress");
    host.setRecordsRequests(true);
  }

  std::vector<std::string> titles() { return titlesOf(read()); }
  MenuRead read() { return menuEntries(*target, clock); }

  static std::vector<std::string> titlesOf(const MenuRead& read) {
    std::vector<std::string> result;
    for (const auto& entry : read.entries) result.push_back(entry.title);
    return result;
  }

  std::optional<FontTarget> target;
};

TEST(MenuEntries, ListsTheTitledItemsInMenuOrder) {
  const struct {
    const char* name;
    std::vector<HostNode> menu;
    bool open;
    std::vector<std::string> titles;
  } rows[] = {
      {"a closed menu lists nothing", {menuOf({"Arial", "Helvetica"})}, false, {}},
      {"an open menu lists its items in order", {menuOf({"Helvetica", "Arial", "苹方-简"})}, true,
       {"Helvetica", "Arial", "苹方-简"}},
      {"separators are left out but a title of one space is kept",
       {menu({menuItem("Arial"), separator(), menuItem(" "), menuItem("Zapfino")})}, true, {"Arial", " ", "Zapfino"}},
      {"an item directly under the popup is listed", {menuItem("Direct"), menuOf({"Arial"})}, true,
       {"Direct", "Arial"}},
      {"submenus are not entered", {menu({menuItem("Helvetica Neue", {menuOf({"Light", "Bold"})}), menuItem("Arial")})},
       true, {"Helvetica Neue", "Arial"}},
      {"items at depth 3 are listed, items at depth 4 are not",
       {menu({nested("AXGroup", 2, menuItem("Three")), nested("AXGroup", 3, menuItem("Four"))})}, true, {"Three"}},
      {"an empty menu lists nothing", {menuOf({})}, true, {}},
      {"duplicate titles are both listed", {menuOf({"Arial", "Arial"})}, true, {"Arial", "Arial"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MenuFixture fixture(row.menu, row.open);
    EXPECT_EQ(fixture.titles(), row.titles);
  }
}

TEST(MenuEntries, DuplicateTitlesAreDifferentItems) {
  MenuFixture fixture({menuOf({"Arial", "Arial"})});
  const auto entries = fixture.read().entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_FALSE(fixture.accessibility.isEqual(entries[0].element, entries[1].element));
}

TEST(MenuEntries, PressingAnEntryAppliesItsFamily) {
  MenuFixture fixture({menuOf({"Arial", "Helvetica", "PingFang SC"})});
  const auto entries = fixture.read().entries;
  ASSERT_EQ(entries.size(), 3u);
  fixture.accessibility.performAction(entries[2].element, "AXPress");
  EXPECT_EQ(fixture.target->name(), "PingFang SC");
  EXPECT_TRUE(fixture.read().entries.empty());
}

TEST(MenuEntries, TellWhetherAMenuShowedAndWhetherTheReadIsWhole) {
  const struct {
    const char* name;
    bool open;
    std::vector<std::string> titles;
    bool menuShown;
    ReadEnd end;
  } rows[] = {
      {"an open menu read whole", true, {"Arial", "Helvetica", "PingFang SC"}, true, ReadEnd::whole},
      {"a closed menu read whole", false, {}, false, ReadEnd::whole},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MenuFixture fixture({menuOf({"Arial", "Helvetica", "PingFang SC"})}, row.open);
    const auto read = fixture.read();
    EXPECT_EQ(MenuFixture::titlesOf(read), row.titles);
    EXPECT_EQ(read.menuShown, row.menuShown);
    EXPECT_EQ(read.end, row.end);
  }
}

// A menu of 20 families, read while Final Cut Pro fails the request with `number` (the popup's
// children are the first, the menu's role the second, its children the third, the first item the
// fourth) as the fault says, or stalls from it for `stall` seconds.
struct UnansweredCase {
  const char* name;
  std::size_t number;
  std::optional<sim::HostFault> fault;
  double stall;
  std::size_t titles;
  bool menuShown;
  ReadEnd end;
  // How long the read went on after Final Cut Pro's last answer, at most.
  double afterLastAnswer;
};

TEST(MenuEntries, AskAgainWhatFinalCutProDidNotAnswerAndListNothingOfAReadThatIsNotWhole) {
  std::vector<std::string> families;
  for (int i = 0; i < 20; ++i) families.push_back("Family " + std::to_string(i));
  using platform::AXError;
  const UnansweredCase rows[] = {
      {"a title that failed once is asked again", 6, sim::HostFault{.request = "AXTitle"}, 0, 20, true,
       ReadEnd::whole, 0.01},
      {"a request that failed in passing is asked again", 6, sim::HostFault{.error = AXError::failure}, 0, 20, true,
       ReadEnd::whole, 0.01},
      {"a title answered without a value is an answer", 6,
       sim::HostFault{.request = "AXTitle", .effect = sim::FaultEffect::emptySuccess}, 0, 19, true, ReadEnd::whole,
       0.01},
      {"a hiccup of half a second costs its length", 10, std::nullopt, 0.5, 20, true, ReadEnd::whole, 0.01},
      {"a stall in the middle of the read ends it a second after the last answer", 10, std::nullopt, 30, 0, true,
       ReadEnd::unanswered, 1.15},
      {"a stall from the first request on ends it a second after it began", 1, std::nullopt, 30, 0, false,
       ReadEnd::unanswered, 1.15},
      {"a request that fails at once again and again is given up", 6,
       sim::HostFault{.times = -1, .requestNumber = 0}, 0, 0, true, ReadEnd::unanswered, 0.01},
      {"an item gone in the middle of the read, its menu closed, ends it", 8,
       sim::HostFault{.error = AXError::invalidUIElement}, 0, 0, true, ReadEnd::lost, 0.01},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MenuFixture fixture({menuOf(families)});
    fixture.host.setRequestCost(0.001);
    const std::size_t first = fixture.host.requestCount() + 1;
    if (row.fault) {
      auto fault = *row.fault;
      // A fault that holds for good catches every request from its number on; others only that one.
      if (fault.times > 0) fault.requestNumber = first + row.number - 1;
      if (fault.times < 0) fault.role = "AXMenuItem";
      fixture.host.injectFault(fault);
    }
    if (row.stall > 0) fixture.host.stallAt(first + row.number - 1, row.stall);
    const auto read = fixture.read();
    EXPECT_EQ(read.entries.size(), row.titles);
    EXPECT_EQ(read.menuShown, row.menuShown);
    EXPECT_EQ(read.end, row.end);
    double lastAnswer = 0;
    for (const auto& request : fixture.host.recordedRequests()) {
      if (request.result != AXError::cannotComplete && request.result != AXError::failure) lastAnswer = request.end;
    }
    if (lastAnswer == 0) lastAnswer = fixture.host.recordedRequests().front().end - 0.15;
    EXPECT_LE(fixture.clock.uptime() - lastAnswer, row.afterLastAnswer);
  }
}

TEST(MenuEntries, ReadsEachElementsRoleAndTitleInOneRequest) {
  MenuFixture fixture({menuOf({"Arial", "Helvetica", "PingFang SC"})});
  const auto entries = fixture.read().entries;
  ASSERT_EQ(entries.size(), 3u);
  std::vector<std::string> asked;
  for (const auto& request : fixture.host.recordedRequests()) asked.push_back(request.role + " " + request.name);
  EXPECT_EQ(asked, (std::vector<std::string>{"AXPopUpButton AXChildren", "AXMenu AXRole+AXTitle", "AXMenu AXChildren",
                                             "AXMenuItem AXRole+AXTitle", "AXMenuItem AXRole+AXTitle",
                                             "AXMenuItem AXRole+AXTitle"}));
}

// The item found at the place where `title` sat in the menu `first`, in the menu `later` of the
// same popup; none when none is found.
struct PlaceCase {
  const char* name;
  std::vector<HostNode> first;
  std::string title;
  std::optional<std::vector<HostNode>> later;  // none: the menu is closed
  std::optional<std::string> found;
};

TEST(MenuEntryAt, FindsTheItemAgainOnlyWhileTheMenuKeepsItsShape) {
  const HostNode deepItem = menu({nested("AXGroup", 1, menuItem("Deep"))});
  const PlaceCase rows[] = {
      {"an unchanged menu gives the item at its place", {menuOf({"Arial", "Helvetica", "宋体"})}, "Helvetica",
       std::vector{menuOf({"Arial", "Helvetica", "宋体"})}, "Helvetica"},
      {"as many items with another title at the place give that title", {menuOf({"Arial", "Helvetica", "宋体"})},
       "Helvetica", std::vector{menuOf({"Arial", "宋体", "Helvetica"})}, "宋体"},
      {"one item more gives none", {menuOf({"Arial", "Helvetica", "宋体"})}, "Helvetica",
       std::vector{menuOf({"Arial", "Helvetica", "宋体", "黑体"})}, std::nullopt},
      {"one item less gives none", {menuOf({"Arial", "Helvetica", "宋体"})}, "Helvetica",
       std::vector{menuOf({"Arial", "Helvetica"})}, std::nullopt},
      {"a separator at the place gives none", {menuOf({"Arial", "Helvetica", "宋体"})}, "Helvetica",
       std::vector{menu({menuItem("Arial"), separator(), menuItem("宋体")})}, std::nullopt},
      {"a closed menu gives none", {menuOf({"Arial", "Helvetica"})}, "Helvetica", std::nullopt, std::nullopt},
      {"an item directly under the popup is found", {menuItem("Direct"), menuOf({"Arial"})}, "Direct",
       std::vector{menuItem("Direct"), menuOf({"Arial"})}, "Direct"},
      {"an item two levels down is found", {deepItem}, "Deep", std::vector{deepItem}, "Deep"},
      {"an item on the way down holds the rest in a submenu: none", {deepItem}, "Deep",
       std::vector{menu({menuItem("Group", {menuItem("Deep")})})}, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto entries = MenuFixture(row.first).read().entries;
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.title == row.title; });
    ASSERT_NE(entry, entries.end());
    MenuFixture fixture(row.later.value_or(row.first), row.later.has_value());
    const auto before = fixture.host.requestCount();
    const auto read = menuEntryAt(*fixture.target, entry->place, fixture.clock);
    EXPECT_EQ(read.end, ReadEnd::whole);
    const auto* found = read.entries.empty() ? nullptr : &read.entries.front();
    EXPECT_EQ(found ? std::optional(found->title) : std::nullopt, row.found);
    EXPECT_LE(fixture.host.requestCount() - before, 2u * static_cast<std::size_t>(entry->place.depth) + 2)
        << "only the way down is read";
    if (found && row.later) {
      fixture.accessibility.performAction(found->element, "AXPress");
      EXPECT_EQ(fixture.target->name(), *row.found) << "the element found is the item to press";
    }
  }
}

std::vector<std::string> cancelsSent(const sim::SimHost& host) {
  std::vector<std::string> roles;
  for (const auto& request : host.recordedRequests()) {
    if (request.isAction) roles.push_back(request.name + " " + request.role);
  }
  return roles;
}

TEST(MenuEntryAt, GivesNoItemOfAReadThatIsNotWhole) {
  MenuFixture fixture({menuOf({"Arial", "Helvetica", "宋体"})});
  const auto place = fixture.read().entries.at(1).place;
  fixture.host.stallAt(fixture.host.requestCount() + 3, 30);
  const auto read = menuEntryAt(*fixture.target, place, fixture.clock);
  EXPECT_TRUE(read.entries.empty());
  EXPECT_EQ(read.end, ReadEnd::unanswered);
}

TEST(CancelFontMenu, ClosesTheMenuWithoutAChange) {
  MenuFixture fixture({menuOf({"Arial", "Helvetica"})});
  EXPECT_TRUE(cancelFontMenu(*fixture.target, fixture.clock));
  EXPECT_FALSE(fixture.host.isMenuOpen());
  EXPECT_EQ(fixture.target->name(), "Helvetica");
  EXPECT_EQ(cancelsSent(fixture.host), std::vector<std::string>{"AXCancel AXMenu"});
}

TEST(CancelFontMenu, CancelsEveryMenuChildAndNothingElse) {
  MenuFixture fixture({menuOf({"Arial"}), menuItem("Direct"), menuOf({"Helvetica"})});
  cancelFontMenu(*fixture.target, fixture.clock);
  EXPECT_EQ(cancelsSent(fixture.host), (std::vector<std::string>{"AXCancel AXMenu", "AXCancel AXMenu"}));
  EXPECT_EQ(fixture.titles(), std::vector<std::string>{"Direct"}) << "both menus closed, the item is no menu";
}

TEST(CancelFontMenu, DoesNothingWhenTheMenuIsClosed) {
  MenuFixture fixture({menuOf({"Arial"})}, false);
  EXPECT_TRUE(cancelFontMenu(*fixture.target, fixture.clock));
  EXPECT_TRUE(cancelsSent(fixture.host).empty());
}

TEST(CancelFontMenu, TellsWhetherFinalCutProAnsweredItAndAsksAgainOnlyOnceItAnswered) {
  using platform::AXError;
  const struct {
    const char* name;
    std::size_t number;  // of the request that fails: the popup's children, the menu's role, the cancel
    std::optional<AXError> error;
    double stall;
    bool closed;
    bool menuOpen;
    std::size_t requests;
    CancelPatience waits = CancelPatience::eachRequest;
    // The cancel takes at most this long.
    double seconds = 0.16;
    // Once Final Cut Pro answers again, when it matters.
    std::optional<bool> menuOpenOnceItAnswers = std::nullopt;
  } rows[] = {
      {"a stall from the first request on is not waited for: one timeout", 1, std::nullopt, 5.0, false, true, 1},
      {"a request that failed at once is Final Cut Pro answering: asked again", 1, AXError::cannotComplete, 0, true,
       false, 4},
      {"an unanswered read of the menu's role is asked again", 2, AXError::cannotComplete, 0, true, false, 4},
      {"an unanswered cancel is asked again", 3, AXError::cannotComplete, 0, true, false, 4},
      {"a popup that is gone, and its menu with it", 1, AXError::invalidUIElement, 0, true, true, 1},
      {"a menu that cannot be cancelled", 3, AXError::actionUnsupported, 0, true, true, 3},
      {"a stall from the menu's role on is asked again for a second while each request may wait", 2, std::nullopt, 5.0,
       false, true, 8, CancelPatience::eachRequest, 1.2, true},
      {"a stall from the menu's role on ends a cancel that waits one timeout in all", 2, std::nullopt, 5.0, false, true,
       2, CancelPatience::oneTimeout, 0.15, true},
      {"a stall from the cancel on ends it within the timeout, and Final Cut Pro closes the menu once it gets to it", 3,
       std::nullopt, 5.0, false, true, 3, CancelPatience::oneTimeout, 0.15, false},
      {"a request that failed at once is asked again within the one timeout", 2, AXError::cannotComplete, 0, true,
       false, 4, CancelPatience::oneTimeout, 0.01},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MenuFixture fixture({menuOf({"Arial", "Helvetica"})});
    const std::size_t number = fixture.host.requestCount() + row.number;
    if (row.error) fixture.host.injectFault({.error = *row.error, .requestNumber = number});
    if (row.stall > 0) fixture.host.stallAt(number, row.stall);
    const double start = fixture.clock.uptime();
    EXPECT_EQ(cancelFontMenu(*fixture.target, fixture.clock, row.waits), row.closed);
    EXPECT_EQ(fixture.host.isMenuOpen(), row.menuOpen);
    EXPECT_EQ(fixture.host.recordedRequests().size(), row.requests);
    // The timeouts are single-precision.
    EXPECT_LE(fixture.clock.uptime() - start, row.seconds + 1e-6);
    for (const auto& request : fixture.host.recordedRequests()) EXPECT_LE(request.timeout, kMessagingTimeout);
    if (row.menuOpenOnceItAnswers) {
      fixture.clock.advance(row.stall);
      EXPECT_EQ(fixture.host.isMenuOpen(), *row.menuOpenOnceItAnswers);
    }
  }
}

}  // namespace
}  // namespace serifane::fcp
