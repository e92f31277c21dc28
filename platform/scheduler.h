#pragma once

#include <functional>
#include <memory>
#include <string>

namespace serifane::platform {

using Task = std::function<void()>;

// A serial background queue: tasks run one at a time, in submission order, off the main thread.
class SerialQueue {
 public:
  virtual ~SerialQueue() = default;
  virtual void async(Task task) = 0;
};

// A repeating timer on the main queue. It fires until invalidated or destroyed.
class RepeatingTimer {
 public:
  virtual ~RepeatingTimer() = default;
  virtual void invalidate() = 0;
  virtual bool isValid() const = 0;
  virtual double interval() const = 0;
  virtual double tolerance() const = 0;
};

// The main queue (where all application state lives), delayed work on it, serial background
// queues and repeating timers. async and asyncAfter may be called from any thread; the tasks
// always run on the main queue.
class Scheduler {
 public:
  virtual ~Scheduler() = default;
  virtual void async(Task task) = 0;
  virtual void asyncAfter(double delaySeconds, Task task) = 0;
  virtual std::unique_ptr<SerialQueue> makeSerialQueue(const std::string& label) = 0;
  virtual std::unique_ptr<RepeatingTimer> scheduleRepeatingTimer(double intervalSeconds,
                                                                 double toleranceSeconds,
                                                                 Task task) = 0;
};

}  // namespace serifane::platform
