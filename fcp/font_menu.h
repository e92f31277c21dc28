#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fcp/font_target.h"
#include "fcp/whole_read.h"
#include "platform/clock.h"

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

// What a read of the popup's menu found. Only a whole read lists entries: a menu Final Cut Pro did
// not answer in full, or that closed while it was read, lists none, so that its holes are never
// taken for the menu.
struct MenuRead {
  std::vector<MenuEntry> entries;
  // The popup answered that it has children: a menu was open when the read began.
  bool menuShown = false;
  ReadEnd end = ReadEnd::whole;
};

// The items of the popup's open menu, depth-first in menu order, from the popup's children
// (depth 0) down to depth 3. Items without a title (separators) are left out, submenus are not
// entered, duplicates are kept. Each element costs one request for its role and title together,
// and each container one more for its children; a request Final Cut Pro did not answer is asked
// again as WholeRead does, so the read takes as long as the menu needs while Final Cut Pro
// answers. Neither function presses the popup or waits for the menu.
MenuRead menuEntries(const FontTarget& target, const platform::Clock& clock);

// The item at `place` of the popup's open menu, when the menu still has the shape it had there:
// every level as many elements as then, the elements on the way no items, and at the place an
// item with a title; no entry otherwise, and none when the read is not whole. Reads only the way
// down: two requests a level.
MenuRead menuEntryAt(const FontTarget& target, const MenuPlace& place, const platform::Clock& clock);

// How long a cancel of the menu may wait on a Final Cut Pro that does not answer.
enum class CancelPatience {
  // Each request for up to the messaging timeout.
  eachRequest,
  // The whole cancel for one messaging timeout: each request for what is left of it, and none is
  // made once it is spent.
  oneTimeout,
};

// Closes the open menu without a choice: "AXCancel" to every AXMenu child of the popup. A request
// Final Cut Pro did not answer is asked again as WholeRead does, but only once it answered one of
// the cancel's, and for as long as `waits` lets the cancel wait. True when Final Cut Pro
// answered them all, so that no menu of the popup is open any more (or its popup is gone); false
// when one went unanswered, and the menu may still be open. An "AXCancel" that Final Cut Pro did
// not answer in time may still be carried out once it gets to it.
bool cancelFontMenu(const FontTarget& target, const platform::Clock& clock,
                    CancelPatience waits = CancelPatience::eachRequest);

}  // namespace serifane::fcp
