#pragma once

#include <mutex>

#include "platform/clock.h"

namespace serifane::sim {

// Uptime that moves only when told to. Thread-safe, so that a simulated host charging the cost
// of its requests from two threads keeps a consistent time.
class VirtualClock final : public platform::Clock {
 public:
  explicit VirtualClock(double start = 1000.0) : now_(start) {}

  double uptime() const override;
  void advance(double seconds);
  // Moves the clock to `time` when that lies ahead; never moves it back.
  void advanceTo(double time);

 private:
  mutable std::mutex mutex_;
  double now_;
};

}  // namespace serifane::sim
