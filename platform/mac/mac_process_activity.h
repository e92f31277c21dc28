#pragma once

#include <memory>
#include <string>

#include "platform/process_activity.h"

namespace serifane::mac {

// A process activity of NSProcessInfo: -beginActivityWithOptions:reason: with
// NSActivityUserInitiatedAllowingIdleSystemSleep, which keeps App Nap away from the process (its
// timers keep their pace) while the system may still sleep when the user is idle; -endActivity:
// with the object it gave. Main thread only.
class MacProcessActivity final : public platform::ProcessActivity {
 public:
  MacProcessActivity();
  ~MacProcessActivity() override;
  MacProcessActivity(const MacProcessActivity&) = delete;
  MacProcessActivity& operator=(const MacProcessActivity&) = delete;

  void begin(const std::string& reason) override;
  void end() override;

 private:
  struct Native;
  const std::unique_ptr<Native> native_;
};

}  // namespace serifane::mac
