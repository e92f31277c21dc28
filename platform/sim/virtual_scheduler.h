#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/scheduler.h"
#include "platform/sim/virtual_clock.h"

namespace serifane::sim {

// Runs the main queue, serial queues and timers on the test's own thread in virtual time, so a
// 1.5 s deadline or a 0.15 s delay takes microseconds and never flakes. Tasks run in order of
// due time, then of submission. Nothing runs until the test drives the scheduler.
class VirtualScheduler final : public platform::Scheduler {
 public:
  static constexpr const char* kMainQueue = "main";

  explicit VirtualScheduler(VirtualClock& clock);
  ~VirtualScheduler() override;
  VirtualScheduler(const VirtualScheduler&) = delete;
  VirtualScheduler& operator=(const VirtualScheduler&) = delete;

  void async(platform::Task task) override;
  void asyncAfter(double delaySeconds, platform::Task task) override;
  std::unique_ptr<platform::SerialQueue> makeSerialQueue(const std::string& label) override;
  std::unique_ptr<platform::RepeatingTimer> scheduleRepeatingTimer(double intervalSeconds,
                                                                   double toleranceSeconds,
                                                                   platform::Task task) override;

  // Runs every task due by now, including those they schedule for now. Returns how many ran.
  std::size_t runUntilIdle();
  // Lets `seconds` of virtual time pass, running each task as it falls due.
  std::size_t advance(double seconds);
  // Tasks waiting, timer firings included.
  std::size_t pendingTasks() const;
  // The queue of the task now running: kMainQueue or a serial queue's label; empty between tasks.
  std::string currentQueue() const;
  // Called after each task with its queue and the virtual time it took: what the work it did
  // charged to the clock, such as the requests to a simulated host. Set it before running tasks.
  using TaskObserver = std::function<void(const std::string& queue, double seconds)>;
  void setTaskObserver(TaskObserver observer);

  // Used by the queue and timer objects handed out; not meant for tests.
  void post(double due, std::string queue, platform::Task task);

 private:
  struct Key {
    double due;
    std::uint64_t sequence;
    bool operator<(const Key& other) const {
      return due != other.due ? due < other.due : sequence < other.sequence;
    }
  };
  struct Entry {
    std::string queue;
    platform::Task task;
  };

  bool runNextDueBy(double limit);

  VirtualClock& clock_;
  mutable std::mutex mutex_;
  std::map<Key, Entry> entries_;
  std::uint64_t nextSequence_ = 0;
  std::string current_;
  TaskObserver taskObserver_;
};

}  // namespace serifane::sim
