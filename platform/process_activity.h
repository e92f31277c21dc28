#pragma once

#include <string>

namespace serifane::platform {

// The system's say in how fast the process runs while the user works in another application. An
// application that is rarely in front and draws little may be slowed down (App Nap on the Mac,
// which stretches its timers from fractions of a second to several seconds); while it serves
// what the user does elsewhere, it holds an activity. Main thread only.
class ProcessActivity {
 public:
  virtual ~ProcessActivity() = default;
  // Begins an activity the user started: the process keeps its pace, while the system may still
  // sleep when the user is idle. `reason` is for the system's own account of it. Called only
  // while no activity is held.
  virtual void begin(const std::string& reason) = 0;
  // Ends the activity held.
  virtual void end() = 0;
};

// Where the system slows down no process for being in the background: nothing to hold.
class NoProcessActivity final : public ProcessActivity {
 public:
  void begin(const std::string&) override {}
  void end() override {}
};

}  // namespace serifane::platform
