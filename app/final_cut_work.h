#pragma once

#include <optional>
#include <string>

#include "fcp/bridge_context.h"
#include "fcp/font_menu.h"
#include "fcp/font_target.h"

// What the steps of opening a search and applying a family ask of Final Cut Pro. Each runs on the
// tracking queue, never on the main thread, and reads no state of the application: Final Cut Pro
// may take seconds to answer, and the main queue only hears what came of it.
namespace serifane {

// The font control as found, with the family it showed then.
struct FoundControl {
  fcp::FontTarget target;
  std::string shown;
};
std::optional<FoundControl> findControl(const fcp::BridgeContext& bridge);

// Finds the control again and presses it, when it is still the element captured; none, and
// nothing pressed, otherwise. What the press answers is not kept: Final Cut Pro usually answers
// a popup's press only once its menu closes, long after the timeout, so only the menu read
// afterwards tells whether it opened.
std::optional<fcp::FontTarget> pressIfStillCaptured(const fcp::BridgeContext& bridge,
                                                    const platform::AXElementRef& captured);

// What a read of the menu after a press of its popup tells.
enum class MenuOutcome {
  listed,      // the whole menu was read, and it lists families
  empty,       // the whole menu was read, and it lists none
  notShown,    // Final Cut Pro answered that no menu is open (or the popup is gone)
  unfinished,  // Final Cut Pro stopped answering, or the menu closed, in the middle of the read
};
MenuOutcome outcomeOf(const fcp::MenuRead& read);

}  // namespace serifane
