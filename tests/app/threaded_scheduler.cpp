#include "tests/app/threaded_scheduler.h"

#include <pthread.h>

#include <utility>

#include "platform/posted_timer.h"

namespace serifane::testing {

namespace {

thread_local std::string queueOfThisThread;

}  // namespace

ThreadedScheduler::ThreadedScheduler(sim::VirtualClock& clock, double realSecondsPerSecond)
    : clock_(clock),
      realSecondsPerSecond_(realSecondsPerSecond),
      realStart_(std::chrono::steady_clock::now()),
      clockStart_(clock.uptime()),
      self_(std::make_shared<ThreadedScheduler*>(this)) {}

ThreadedScheduler::~ThreadedScheduler() {
  self_.reset();
  // Destroyed outside the lock: their captures may post or cancel work.
  std::multimap<double, platform::Task> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(tasks_);
}

void ThreadedScheduler::post(double due, platform::Task task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.emplace(due, std::move(task));
  }
  posted_.notify_one();
}

void ThreadedScheduler::async(platform::Task task) { post(clock_.uptime(), std::move(task)); }

void ThreadedScheduler::asyncAfter(double delaySeconds, platform::Task task) {
  post(clock_.uptime() + (delaySeconds > 0 ? delaySeconds : 0), std::move(task));
}

std::unique_ptr<platform::SerialQueue> ThreadedScheduler::makeSerialQueue(const std::string& label) {
  return serialQueues_.makeSerialQueue(label);
}

std::unique_ptr<platform::RepeatingTimer> ThreadedScheduler::scheduleRepeatingTimer(double intervalSeconds,
                                                                                     double toleranceSeconds,
                                                                                     platform::Task task) {
  // A firing that comes after the scheduler is gone does nothing.
  auto post = [scheduler = std::weak_ptr(self_)](double due, double, platform::Task firing) {
    if (auto owner = scheduler.lock()) (*owner)->post(due, std::move(firing));
  };
  return platform::startPostedTimer(std::move(post), clock_, intervalSeconds, toleranceSeconds, std::move(task));
}

void ThreadedScheduler::keepUpWithRealTime() {
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - realStart_;
  clock_.advanceTo(clockStart_ + elapsed.count() / realSecondsPerSecond_);
}

void ThreadedScheduler::runFor(double seconds) {
  queueOfThisThread = kMainQueue;
  keepUpWithRealTime();
  const double end = clock_.uptime() + seconds;
  for (;;) {
    keepUpWithRealTime();
    const double now = clock_.uptime();
    platform::Task task;
    {
      std::unique_lock lock(mutex_);
      if (!tasks_.empty() && tasks_.begin()->first <= now) {
        task = std::move(tasks_.begin()->second);
        tasks_.erase(tasks_.begin());
      } else if (now >= end) {
        break;
      } else {
        // The clock also moves with the host's requests, so wake up often enough to notice.
        posted_.wait_for(lock, std::chrono::microseconds(500));
        continue;
      }
    }
    task();
  }
  queueOfThisThread.clear();
}

std::string ThreadedScheduler::currentQueue() {
  if (!queueOfThisThread.empty()) return queueOfThisThread;
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return name;
}

}  // namespace serifane::testing
