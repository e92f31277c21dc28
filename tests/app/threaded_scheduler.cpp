#include "tests/app/threaded_scheduler.h"

#include <pthread.h>

#include <atomic>
#include <utility>

namespace serifane::testing {

namespace {

thread_local std::string queueOfThisThread;

class Timer final : public platform::RepeatingTimer {
 public:
  struct State {
    std::atomic<bool> valid{true};
    double interval = 0;
    double tolerance = 0;
    platform::Task task;
  };

  explicit Timer(std::shared_ptr<State> state) : state_(std::move(state)) {}
  ~Timer() override { invalidate(); }

  void invalidate() override { state_->valid = false; }
  bool isValid() const override { return state_->valid; }
  double interval() const override { return state_->interval; }
  double tolerance() const override { return state_->tolerance; }

  static void scheduleFiring(const std::weak_ptr<ThreadedScheduler*>& scheduler, const sim::VirtualClock& clock,
                             std::shared_ptr<State> state, double due) {
    auto owner = scheduler.lock();
    if (!owner) return;
    (*owner)->post(due, [scheduler, &clock, state, due] {
      if (!state->valid) return;
      state->task();
      // Firings missed while a task ran long are skipped, as a real timer skips them.
      double next = due + state->interval;
      while (next < clock.uptime()) next += state->interval;
      if (state->valid) scheduleFiring(scheduler, clock, state, next);
    });
  }

 private:
  std::shared_ptr<State> state_;
};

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
  auto state = std::make_shared<Timer::State>();
  state->interval = std::max(intervalSeconds, 0.0001);
  state->tolerance = toleranceSeconds;
  state->task = std::move(task);
  Timer::scheduleFiring(self_, clock_, state, clock_.uptime() + state->interval);
  return std::make_unique<Timer>(state);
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
