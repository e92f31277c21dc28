#pragma once

// The accessibility, defaults and hot-key ports the bridge and flow tests run through: the
// simulation's own, or, in the programs built with SERIFANE_THROUGH_MAC_ADAPTER, the macOS adapters
// over the stand-in of Apple's C interface, which answers from the same simulation.
#if defined(SERIFANE_THROUGH_MAC_ADAPTER)
#include "tests/platform/mac/adapter_accessibility.h"
#include "tests/platform/mac/adapter_defaults.h"
#include "tests/platform/mac/adapter_hot_keys.h"
#else
#include "platform/sim/sim_defaults.h"
#include "platform/sim/sim_hot_keys.h"
#include "simhost/sim_accessibility.h"
#endif

namespace serifane::testing {

#if defined(SERIFANE_THROUGH_MAC_ADAPTER)
using AccessibilityUnderTest = mac::testing::AdapterAccessibility;
using DefaultsUnderTest = mac::testing::AdapterDefaults;
using HotKeysUnderTest = mac::testing::AdapterHotKeys;
#else
using AccessibilityUnderTest = sim::SimAccessibility;
using DefaultsUnderTest = sim::SimDefaults;
using HotKeysUnderTest = sim::SimHotKeys;
#endif

}  // namespace serifane::testing
