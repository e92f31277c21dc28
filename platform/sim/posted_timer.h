#pragma once

#include <functional>
#include <memory>

#include "platform/scheduler.h"
#include "platform/sim/virtual_clock.h"

namespace serifane::sim {

// Hands a task to a scheduler to run once the clock reaches `due`.
using PostAt = std::function<void(double due, platform::Task task)>;

// A repeating timer for schedulers that run posted tasks at a due time on a virtual clock: each
// firing posts the next. Like a real timer, a non-positive interval becomes a tenth of a
// millisecond and firings missed while a task ran long are skipped.
std::unique_ptr<platform::RepeatingTimer> startPostedTimer(PostAt post, const VirtualClock& clock,
                                                           double intervalSeconds, double toleranceSeconds,
                                                           platform::Task task);

}  // namespace serifane::sim
