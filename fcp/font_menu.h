#pragma once

#include <string>
#include <vector>

#include "fcp/font_target.h"

namespace serifane::fcp {

// One item of the open font menu: its title exactly as read, and the item to press.
struct MenuEntry {
  std::string title;
  platform::AXElementRef element;
};

// The items of the popup's open menu, depth-first in menu order, from the popup's children
// (depth 0) down to depth 3. Items without a title (separators) are left out, submenus are not
// entered, duplicates are kept. Empty when the menu is closed or unreadable. Neither function
// presses the popup or waits for the menu.
std::vector<MenuEntry> menuEntries(const FontTarget& target);

// Closes the open menu without a choice: "AXCancel" to every AXMenu child of the popup.
void cancelFontMenu(const FontTarget& target);

}  // namespace serifane::fcp
