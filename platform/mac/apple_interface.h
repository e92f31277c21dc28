#pragma once

// The C interface of Apple's frameworks that the accessibility and defaults adapters call: Core
// Foundation, the accessibility functions of ApplicationServices and CFPreferences. On the Mac
// these are the frameworks' own headers. Elsewhere they are our own declarations of the same
// functions and types, served by a test-only stand-in, so that the adapters run in the tests here;
// nothing else of the frameworks may be used by code that includes this.
#if defined(__APPLE__)
#include <ApplicationServices/ApplicationServices.h>
#else
#include "tests/platform/mac/stand_in/apple_declarations.h"
#endif
