#include "platform/mac/mac_main_queue.h"

#include <dispatch/dispatch.h>

#include <atomic>
#include <utility>

#include "platform/mac_process_settings.h"
#include "platform/thread_serial_queue.h"

namespace serifane::mac {

namespace {

class DispatchTimer final : public platform::RepeatingTimer {
 public:
  DispatchTimer(double interval, double tolerance, platform::Task task)
      : interval_(interval),
        tolerance_(tolerance),
        source_(dispatch_source_create(DISPATCH_SOURCE_TYPE_TIMER, 0, 0, dispatch_get_main_queue())) {
    const platform::SystemTimerTiming timing = platform::systemTimerTiming(interval, tolerance);
    dispatch_source_set_timer(source_, dispatch_time(DISPATCH_TIME_NOW, timing.intervalNanoseconds),
                              static_cast<std::uint64_t>(timing.intervalNanoseconds),
                              static_cast<std::uint64_t>(timing.leewayNanoseconds));
    dispatch_source_set_event_handler(source_, ^{
      task();
    });
    dispatch_resume(source_);
  }
  ~DispatchTimer() override { invalidate(); }

  void invalidate() override {
    if (valid_.exchange(false)) dispatch_source_cancel(source_);
  }
  bool isValid() const override { return valid_; }
  double interval() const override { return interval_; }
  double tolerance() const override { return tolerance_; }

 private:
  const double interval_;
  const double tolerance_;
  std::atomic<bool> valid_{true};
  // Released by ARC once cancelled and no longer referenced.
  dispatch_source_t const source_;
};

}  // namespace

void MacMainQueue::async(platform::Task task) {
  dispatch_async(dispatch_get_main_queue(), ^{
    task();
  });
}

void MacMainQueue::asyncAfter(double delaySeconds, platform::Task task) {
  dispatch_after(dispatch_time(DISPATCH_TIME_NOW, platform::delayNanoseconds(delaySeconds)), dispatch_get_main_queue(), ^{
    task();
  });
}

std::unique_ptr<platform::SerialQueue> MacMainQueue::makeSerialQueue(const std::string& label) {
  return std::make_unique<platform::ThreadSerialQueue>(label);
}

std::unique_ptr<platform::RepeatingTimer> MacMainQueue::scheduleRepeatingTimer(double intervalSeconds,
                                                                               double toleranceSeconds,
                                                                               platform::Task task) {
  return std::make_unique<DispatchTimer>(intervalSeconds, toleranceSeconds, std::move(task));
}

}  // namespace serifane::mac
