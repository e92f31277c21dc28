#pragma once

#include <functional>
#include <optional>
#include <string>

#include "fcp/bridge_context.h"
#include "fcp/font_target.h"

namespace serifane::fcp {

// Receives the one-line account of a failed search, for the diagnostics line.
using SearchReport = std::function<void(const std::string&)>;

// Finds the font-family popup of Final Cut Pro's text inspector. Phase 1 walks the windows
// breadth-first to the text inspector, recognised by its tab button; phase 2 walks the inspector
// depth-first to the popup, keeping it only when it lies in the visible band of its scroll areas.
// Returns a target only for exactly one inspector and exactly one visible popup. Both phases
// share a budget of 1.5 s, and give up as at its end once Final Cut Pro has answered nothing for
// kSilenceLimit (fcp/whole_read.h). `report` is called at most once, only when a phase fails,
// never when permission is missing or Final Cut Pro is not running. Stateless; safe on any
// thread; blocks for the duration of its requests.
std::optional<FontTarget> fontTarget(const BridgeContext& context, const SearchReport& report = {});

}  // namespace serifane::fcp
