#pragma once

#include "platform/clock.h"

namespace serifane::platform {

// The real uptime clock.
class SteadyClock final : public Clock {
 public:
  double uptime() const override;
};

}  // namespace serifane::platform
