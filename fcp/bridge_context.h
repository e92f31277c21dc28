#pragma once

#include "platform/accessibility.h"
#include "platform/clock.h"
#include "platform/workspace.h"

namespace serifane::fcp {

inline constexpr const char* kFinalCutProBundleIdentifier = "com.apple.FinalCut";

// The platform services the bridge works through. All three must be safe to use from the
// tracking queue and the main thread at once.
struct BridgeContext {
  platform::Accessibility& accessibility;
  platform::Workspace& workspace;
  // The system uptime clock that bounds a search.
  platform::Clock& clock;
};

}  // namespace serifane::fcp
