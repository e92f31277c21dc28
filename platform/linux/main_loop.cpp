#include "platform/linux/main_loop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/posted_timer.h"
#include "platform/thread_serial_queue.h"

namespace serifane::linuxos {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kAwake = -kNever;
// Longer delays and tolerances are taken as this long: a year. Time stays finite, and a sleep
// this long is cut into days.
constexpr double kLongest = 365 * 86400.0;
constexpr double kLongestSleep = 86400.0;

// A delay or tolerance as the loop keeps it: not negative, not beyond kLongest, zero for NaN.
double bounded(double seconds) { return seconds > 0 ? std::min(seconds, kLongest) : 0.0; }

// Below this the system's default slack (50 µs) serves.
constexpr std::uint64_t kDefaultSlackNanoseconds = 50'000;

int makeWakeUp() {
  const int descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  return descriptor;
}

}  // namespace

MainLoop::MainLoop() : wakeUp_(makeWakeUp()), wakeBy_(kAwake) {}

MainLoop::~MainLoop() {
  // Destroyed outside the lock: their captures may post work.
  std::multimap<double, Pending> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(pending_);
  }
  dropped.clear();
  close(wakeUp_);
}

void MainLoop::async(platform::Task task) { post(clock_.uptime(), 0, std::move(task)); }

void MainLoop::asyncAfter(double delaySeconds, platform::Task task) {
  post(clock_.uptime() + bounded(delaySeconds), 0, std::move(task));
}

std::unique_ptr<platform::SerialQueue> MainLoop::makeSerialQueue(const std::string& label) {
  return std::make_unique<platform::ThreadSerialQueue>(label);
}

std::unique_ptr<platform::RepeatingTimer> MainLoop::scheduleRepeatingTimer(double intervalSeconds,
                                                                           double toleranceSeconds,
                                                                           platform::Task task) {
  return platform::startPostedTimer(
      [this](double due, double tolerance, platform::Task firing) { post(due, tolerance, std::move(firing)); },
      clock_, intervalSeconds, toleranceSeconds, std::move(task));
}

void MainLoop::post(double due, double tolerance, platform::Task task) {
  const double latest = due + bounded(tolerance);
  bool mustWake = false;
  {
    std::lock_guard lock(mutex_);
    pending_.emplace(due, Pending{latest, std::move(task)});
    mustWake = latest < wakeBy_;
  }
  if (mustWake) wake();
}

void MainLoop::run() {
  for (;;) {
    platform::Task task;
    double timeout = -1;
    double slack = 0;
    {
      std::lock_guard lock(mutex_);
      wakeBy_ = kAwake;
      if (quitting_) {
        quitting_ = false;
        break;
      }
      const double now = clock_.uptime();
      if (!pending_.empty() && pending_.begin()->first <= now) {
        task = std::move(pending_.begin()->second.task);
        pending_.erase(pending_.begin());
      } else if (pending_.empty()) {
        wakeBy_ = kNever;
      } else {
        // Wake no later than the earliest any pending task must run; later ones are due later.
        const double due = pending_.begin()->first;
        double latest = kNever;
        for (auto entry = pending_.begin(); entry != pending_.end() && entry->first < latest; ++entry) {
          latest = std::min(latest, entry->second.latest);
        }
        timeout = due - now;
        slack = latest - due;
        wakeBy_ = latest;
      }
    }
    if (task) {
      task();
    } else {
      sleep(timeout, slack);
    }
  }
  // The thread may go on to do other things: it gets the system's slack back.
  setSlack(0);
}

void MainLoop::quit() {
  bool asleep = false;
  {
    std::lock_guard lock(mutex_);
    quitting_ = true;
    asleep = wakeBy_ != kAwake;
  }
  if (asleep) wake();
}

void MainLoop::setSlack(double seconds) {
  auto nanoseconds = static_cast<std::uint64_t>(std::llround(std::min(bounded(seconds), kLongestSleep) * 1e9));
  if (nanoseconds < kDefaultSlackNanoseconds) nanoseconds = 0;
  // Asked for only when it changes: an idle program's wake-ups stay one call each.
  if (nanoseconds != slack_ && prctl(PR_SET_TIMERSLACK, nanoseconds, 0, 0, 0) == 0) slack_ = nanoseconds;
}

void MainLoop::sleep(double timeout, double slack) {
  setSlack(slack);
  const timespec interval = sleepInterval(timeout);
  pollfd wakeUp{wakeUp_, POLLIN, 0};
  if (ppoll(&wakeUp, 1, timeout >= 0 ? &interval : nullptr, nullptr) > 0) {
    std::uint64_t count = 0;
    [[maybe_unused]] auto drained = read(wakeUp_, &count, sizeof count);
  }
}

timespec MainLoop::sleepInterval(double seconds) {
  // Whole microseconds, rounded up, so the loop does not wake a hair early and sleep again.
  const auto microseconds = static_cast<long long>(std::ceil(std::min(bounded(seconds), kLongestSleep) * 1e6));
  timespec interval{};
  interval.tv_sec = static_cast<time_t>(microseconds / 1'000'000);
  interval.tv_nsec = static_cast<long>(microseconds % 1'000'000 * 1000);
  return interval;
}

void MainLoop::wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] auto written = write(wakeUp_, &one, sizeof one);
}

}  // namespace serifane::linuxos
