#pragma once

#include "platform/scheduler.h"

namespace serifane::mac {

// The main queue of a program without Qt (the watcher): the main dispatch queue, which the
// application's run loop (NSApp run) services together with the workspace's notifications and
// the system's Apple events. Repeating timers are dispatch timers whose tolerance is given to the
// system as leeway; serial queues are threads of their own. async and asyncAfter may be called
// from any thread.
class MacMainQueue final : public platform::Scheduler {
 public:
  void async(platform::Task task) override;
  void asyncAfter(double delaySeconds, platform::Task task) override;
  std::unique_ptr<platform::SerialQueue> makeSerialQueue(const std::string& label) override;
  std::unique_ptr<platform::RepeatingTimer> scheduleRepeatingTimer(double intervalSeconds, double toleranceSeconds,
                                                                   platform::Task task) override;
};

}  // namespace serifane::mac
