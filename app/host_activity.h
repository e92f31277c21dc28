#pragma once

#include "platform/process_activity.h"

namespace serifane {

// Holds a process activity while Final Cut Pro is in front, and only then: tracking places the
// "搜索" button every 0.75 s while the user works in Final Cut Pro, and an application that is
// never in front itself would otherwise be slowed down to seconds between ticks. Nothing is held
// once it goes.
class HostActivity final {
 public:
  explicit HostActivity(platform::ProcessActivity& activity) : activity_(activity) {}
  ~HostActivity() { hostInFront(false); }
  HostActivity(const HostActivity&) = delete;
  HostActivity& operator=(const HostActivity&) = delete;

  // Final Cut Pro is in front now, or is not; said as often as the front may have changed.
  void hostInFront(bool inFront);

 private:
  platform::ProcessActivity& activity_;
  bool held_ = false;
};

}  // namespace serifane
