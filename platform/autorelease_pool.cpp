#include "platform/autorelease_pool.h"

namespace serifane::platform {

// No frameworks here autorelease anything.
void runInAutoreleasePool(const Task& task) { task(); }

}  // namespace serifane::platform
