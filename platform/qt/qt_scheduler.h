#pragma once

#include <QObject>

#include "platform/scheduler.h"

namespace serifane::qt {

// The real scheduler: the main queue is the Qt event loop of the thread that created the
// scheduler, each serial queue is a thread of its own, timers are QTimers.
// A QCoreApplication must exist before it is created.
class QtScheduler final : public platform::Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;

  void async(platform::Task task) override;
  void asyncAfter(double delaySeconds, platform::Task task) override;
  std::unique_ptr<platform::SerialQueue> makeSerialQueue(const std::string& label) override;
  std::unique_ptr<platform::RepeatingTimer> scheduleRepeatingTimer(double intervalSeconds,
                                                                   double toleranceSeconds,
                                                                   platform::Task task) override;

 private:
  // Lives on the main thread; delayed and queued work is bound to it, so it dies with the scheduler.
  QObject context_;
};

}  // namespace serifane::qt
