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

  std::vector<std::string> titles() {
    std::vector<std::string> result;
    for (const auto& entry : menuEntries(*target)) result.push_back(entry.title);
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
  const auto entries = menuEntries(*fixture.target);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_FALSE(fixture.accessibility.isEqual(entries[0].element, entries[1].element));
}

TEST(MenuEntries, PressingAnEntryAppliesItsFamily) {
  MenuFixture fixture({menuOf({"Arial", "Helvetica", "PingFang SC"})});
  const auto entries = menuEntries(*fixture.target);
  ASSERT_EQ(entries.size(), 3u);
  fixture.accessibility.performAction(entries[2].element, "AXPress");
  EXPECT_EQ(fixture.target->name(), "PingFang SC");
  EXPECT_TRUE(menuEntries(*fixture.target).empty());
}

TEST(MenuEntries, AnUnansweringHostGivesWhatWasRead) {
  MenuFixture fixture({menuOf({"Arial", "Helvetica", "PingFang SC"})});
  fixture.host.injectFault({.role = "AXMenuItem", .request = "AXTitle", .error = platform::AXError::cannotComplete});
  EXPECT_EQ(fixture.titles(), (std::vector<std::string>{"Helvetica", "PingFang SC"}));
  fixture.host.setBusy(true);
  EXPECT_TRUE(fixture.titles().empty());
}

TEST(MenuEntries, ReadsEachElementsRoleAndTitleInOneRequest) {
  MenuFixture fixture({menuOf({"Arial", "Helvetica", "PingFang SC"})});
  const auto entries = menuEntries(*fixture.target);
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
    const auto entries = menuEntries(*MenuFixture(row.first).target);
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.title == row.title; });
    ASSERT_NE(entry, entries.end());
    MenuFixture fixture(row.later.value_or(row.first), row.later.has_value());
    const auto before = fixture.host.requestCount();
    const auto found = menuEntryAt(*fixture.target, entry->place);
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

TEST(CancelFontMenu, ClosesTheMenuWithoutAChange) {
  MenuFixture fixture({menuOf({"Arial", "Helvetica"})});
  cancelFontMenu(*fixture.target);
  EXPECT_FALSE(fixture.host.isMenuOpen());
  EXPECT_EQ(fixture.target->name(), "Helvetica");
  EXPECT_EQ(cancelsSent(fixture.host), std::vector<std::string>{"AXCancel AXMenu"});
}

TEST(CancelFontMenu, CancelsEveryMenuChildAndNothingElse) {
  MenuFixture fixture({menuOf({"Arial"}), menuItem("Direct"), menuOf({"Helvetica"})});
  cancelFontMenu(*fixture.target);
  EXPECT_EQ(cancelsSent(fixture.host), (std::vector<std::string>{"AXCancel AXMenu", "AXCancel AXMenu"}));
  EXPECT_EQ(fixture.titles(), std::vector<std::string>{"Direct"}) << "both menus closed, the item is no menu";
}

TEST(CancelFontMenu, DoesNothingWhenTheMenuIsClosed) {
  MenuFixture fixture({menuOf({"Arial"})}, false);
  cancelFontMenu(*fixture.target);
  EXPECT_TRUE(cancelsSent(fixture.host).empty());
}

}  // namespace
}  // namespace serifane::fcp
