#pragma once

// The Carbon event manager's hot keys and event handlers, which the hot-key adapter calls. On the
// Mac this is the framework's own umbrella header (HIToolbox lives inside Carbon). Elsewhere it is
// our own declarations of the same functions and types, served by the test-only stand-in;
// nothing else of the framework may be used by code that includes this.
#if defined(__APPLE__)
#include <Carbon/Carbon.h>
#else
#include "tests/platform/mac/stand_in/carbon_event_declarations.h"
#endif
