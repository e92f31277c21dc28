#pragma once

#include <functional>
#include <memory>

#include "platform/clock.h"
#include "platform/scheduler.h"

namespace serifane::platform {

// Hands a task to a scheduler to run once the clock reaches `due`; it may run up to `tolerance`
// seconds later, so that the system can batch wake-ups.
using PostAt = std::function<void(double due, double tolerance, Task task)>;

// A repeating timer for schedulers that run posted tasks at a due time: each firing posts the
// next. Like a system timer, a non-positive interval becomes a tenth of a millisecond and firings
// missed while a task ran long are skipped.
std::unique_ptr<RepeatingTimer> startPostedTimer(PostAt post, const Clock& clock, double intervalSeconds,
                                                 double toleranceSeconds, Task task);

}  // namespace serifane::platform
