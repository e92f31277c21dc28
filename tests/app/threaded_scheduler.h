#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/qt/qt_scheduler.h"
#include "platform/scheduler.h"
#include "platform/sim/virtual_clock.h"

namespace serifane::testing {

// A scheduler on real threads and real timers, for runs that let the tracking queue and the main
// queue truly overlap: each serial queue is the application's own (a thread of QtScheduler), and
// the main queue runs on the thread that calls runFor. Time is the virtual clock's, made to flow with the real one at
// `realSecondsPerSecond` (a delay of 0.15 s waits 0.15 * realSecondsPerSecond real seconds); the
// simulated host's request costs move it on as well. Only standard-library locks hand work from
// thread to thread, so ThreadSanitizer sees every hand-over.
class ThreadedScheduler final : public platform::Scheduler {
 public:
  static constexpr const char* kMainQueue = "main";

  ThreadedScheduler(sim::VirtualClock& clock, double realSecondsPerSecond);
  ~ThreadedScheduler() override;
  ThreadedScheduler(const ThreadedScheduler&) = delete;
  ThreadedScheduler& operator=(const ThreadedScheduler&) = delete;

  void async(platform::Task task) override;
  void asyncAfter(double delaySeconds, platform::Task task) override;
  std::unique_ptr<platform::SerialQueue> makeSerialQueue(const std::string& label) override;
  std::unique_ptr<platform::RepeatingTimer> scheduleRepeatingTimer(double intervalSeconds, double toleranceSeconds,
                                                                   platform::Task task) override;

  // Runs the main queue on this thread while `seconds` of the clock's time pass.
  void runFor(double seconds);
  // The queue of the calling thread: kMainQueue on the thread running the main queue; elsewhere
  // the thread's name, which for a serial queue is the end of its label.
  static std::string currentQueue();

  // Used by the timers handed out; not meant for tests.
  void post(double due, platform::Task task);

 private:
  // Moves the clock on to the time that has passed for real, never back.
  void keepUpWithRealTime();

  sim::VirtualClock& clock_;
  const double realSecondsPerSecond_;
  const std::chrono::steady_clock::time_point realStart_;
  const double clockStart_;
  std::mutex mutex_;
  std::condition_variable posted_;
  std::multimap<double, platform::Task> tasks_;
  qt::QtScheduler serialQueues_;
  // Timers hold this weakly: a firing that comes after the scheduler is gone does nothing.
  std::shared_ptr<ThreadedScheduler*> self_;
};

}  // namespace serifane::testing
