#include "platform/steady_clock.h"

#include <chrono>

namespace serifane::platform {

double SteadyClock::uptime() const {
  using Seconds = std::chrono::duration<double>;
  return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace serifane::platform
