#include "platform/sim/virtual_scheduler.h"

#include <utility>

#include "platform/posted_timer.h"

namespace serifane::sim {

namespace {

class VirtualSerialQueue final : public platform::SerialQueue {
 public:
  VirtualSerialQueue(VirtualScheduler& scheduler, VirtualClock& clock, std::string label)
      : scheduler_(scheduler), clock_(clock), label_(std::move(label)), alive_(std::make_shared<bool>(true)) {}
  ~VirtualSerialQueue() override { *alive_ = false; }

  void async(platform::Task task) override {
    // Work still queued when the queue goes away is dropped, as with a real queue.
    scheduler_.post(clock_.uptime(), label_, [alive = alive_, task = std::move(task)] {
      if (*alive) task();
    });
  }

 private:
  VirtualScheduler& scheduler_;
  VirtualClock& clock_;
  std::string label_;
  std::shared_ptr<bool> alive_;
};

}  // namespace

VirtualScheduler::VirtualScheduler(VirtualClock& clock) : clock_(clock) {}

VirtualScheduler::~VirtualScheduler() {
  // Destroy queued tasks outside the lock: their captures may post or cancel work.
  std::map<Key, Entry> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(entries_);
  }
}

void VirtualScheduler::post(double due, std::string queue, platform::Task task) {
  std::lock_guard lock(mutex_);
  entries_.emplace(Key{due, nextSequence_++}, Entry{std::move(queue), std::move(task)});
}

void VirtualScheduler::async(platform::Task task) { post(clock_.uptime(), kMainQueue, std::move(task)); }

void VirtualScheduler::asyncAfter(double delaySeconds, platform::Task task) {
  post(clock_.uptime() + (delaySeconds > 0 ? delaySeconds : 0), kMainQueue, std::move(task));
}

std::unique_ptr<platform::SerialQueue> VirtualScheduler::makeSerialQueue(const std::string& label) {
  return std::make_unique<VirtualSerialQueue>(*this, clock_, label);
}

std::unique_ptr<platform::RepeatingTimer> VirtualScheduler::scheduleRepeatingTimer(double intervalSeconds,
                                                                                    double toleranceSeconds,
                                                                                    platform::Task task) {
  // Virtual time runs each task exactly when it is due: the tolerance never comes into play.
  return platform::startPostedTimer(
      [this](double due, double, platform::Task firing) { post(due, kMainQueue, std::move(firing)); }, clock_,
      intervalSeconds, toleranceSeconds, std::move(task));
}

bool VirtualScheduler::runNextDueBy(double limit) {
  Entry entry;
  double due = 0;
  {
    std::lock_guard lock(mutex_);
    if (entries_.empty() || entries_.begin()->first.due > limit) return false;
    auto first = entries_.begin();
    due = first->first.due;
    entry = std::move(first->second);
    entries_.erase(first);
    current_ = entry.queue;
  }
  clock_.advanceTo(due);
  const double start = clock_.uptime();
  entry.task();
  if (taskObserver_) taskObserver_(entry.queue, clock_.uptime() - start);
  std::lock_guard lock(mutex_);
  current_.clear();
  return true;
}

std::size_t VirtualScheduler::runUntilIdle() {
  std::size_t count = 0;
  // The limit is re-read each time: a task that charges virtual time makes more work due.
  while (runNextDueBy(clock_.uptime())) ++count;
  return count;
}

std::size_t VirtualScheduler::advance(double seconds) {
  const double target = clock_.uptime() + (seconds > 0 ? seconds : 0);
  std::size_t count = 0;
  while (runNextDueBy(target)) ++count;
  clock_.advanceTo(target);
  return count;
}

std::size_t VirtualScheduler::pendingTasks() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void VirtualScheduler::setTaskObserver(TaskObserver observer) { taskObserver_ = std::move(observer); }

std::string VirtualScheduler::currentQueue() const {
  std::lock_guard lock(mutex_);
  return current_;
}

}  // namespace serifane::sim
