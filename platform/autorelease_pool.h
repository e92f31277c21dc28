#pragma once

#include "platform/scheduler.h"

namespace serifane::platform {

// Runs a task inside an autorelease pool of its own where Apple's frameworks autorelease what they
// return (the Mac), so that what the task's calls left to the pool is freed as the task ends and
// not when its thread ends, which for a queue's thread is never; elsewhere it just runs the task.
// The main thread's loop has pools of its own; threads of our own have none.
void runInAutoreleasePool(const Task& task);

}  // namespace serifane::platform
