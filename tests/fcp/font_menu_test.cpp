#include "fcp/font_menu.h"

#include <gtest/gtest.h>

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
