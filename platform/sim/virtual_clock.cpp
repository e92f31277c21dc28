#include "platform/sim/virtual_clock.h"

#include <algorithm>

namespace serifane::sim {

double VirtualClock::uptime() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void VirtualClock::advance(double seconds) {
  std::lock_guard lock(mutex_);
  if (seconds > 0) now_ += seconds;
}

void VirtualClock::advanceTo(double time) {
  std::lock_guard lock(mutex_);
  now_ = std::max(now_, time);
}

}  // namespace serifane::sim
