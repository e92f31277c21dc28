#pragma once

namespace serifane::platform {

// Monotonic uptime in seconds (the system uptime clock). Safe to read from any thread.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double uptime() const = 0;
};

}  // namespace serifane::platform
