#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fcp/font_target.h"

namespace serifane::fcp {

// Items sit one level below the popup (popup > AXMenu > item); nothing deeper than this depth is
// read (0: a child of the popup).
inline constexpr int kMenuDepthLimit = 3;

// Where an item sat when its menu was read: at each level from the popup's children down to the
// item, the index of the element on the way among its siblings and how many siblings there were.
struct MenuPlace {
  int depth = 0;
  std::array<std::size_t, kMenuDepthLimit + 1> index{};
  std::array<std::size_t, kMenuDepthLimit + 1> siblings{};
};

// One item of the open font menu: its title exactly as read, the item to press, and where it sat.
struct MenuEntry {
  std::string title;
  platform::AXElementRef element;
  MenuPlace place{};
};

// The items of the popup's open menu, depth-first in menu order, from the popup's children
// (depth 0) down to depth 3. Items without a title (separators) are left out, submenus are not
// entered, duplicates are kept. Empty when the menu is closed or unreadable. Each element costs
// one request for its role and title together, and each container one more for its children.
// Neither function presses the popup or waits for the menu.
std::vector<MenuEntry> menuEntries(const FontTarget& target);

// The item at `place` of the popup's open menu, when the menu still has the shape it had there:
// every level as many elements as then, the elements on the way no items, and at the place an
// item with a title. None otherwise, or when something on the way cannot be read. Reads only the
// way down: two requests a level.
std::optional<MenuEntry> menuEntryAt(const FontTarget& target, const MenuPlace& place);

// Closes the open menu without a choice: "AXCancel" to every AXMenu child of the popup.
void cancelFontMenu(const FontTarget& target);

}  // namespace serifane::fcp
