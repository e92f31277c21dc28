#include "platform/qt/qt_scheduler.h"

#include <QMetaObject>
#include <QTimer>
#include <cmath>

#include "platform/thread_serial_queue.h"

namespace serifane::qt {

namespace {

int milliseconds(double seconds) { return seconds > 0 ? static_cast<int>(std::lround(seconds * 1000.0)) : 0; }

class QtRepeatingTimer final : public platform::RepeatingTimer {
 public:
  QtRepeatingTimer(QObject* context, double interval, double tolerance, platform::Task task)
      : interval_(interval), tolerance_(tolerance) {
    timer_.setInterval(milliseconds(interval));
    // A coarse timer may fire up to 5% early or late, the closest Qt has to a tolerance.
    timer_.setTimerType(tolerance > 0 ? Qt::CoarseTimer : Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, context, std::move(task));
    timer_.start();
  }

  void invalidate() override { timer_.stop(); }
  bool isValid() const override { return timer_.isActive(); }
  double interval() const override { return interval_; }
  double tolerance() const override { return tolerance_; }

 private:
  QTimer timer_;
  double interval_;
  double tolerance_;
};

}  // namespace

QtScheduler::QtScheduler() = default;
QtScheduler::~QtScheduler() = default;

void QtScheduler::async(platform::Task task) {
  QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
}

void QtScheduler::asyncAfter(double delaySeconds, platform::Task task) {
  // Timers belong to the thread that starts them, so start this one on the main thread.
  async([this, delaySeconds, task = std::move(task)]() mutable {
    QTimer::singleShot(milliseconds(delaySeconds), Qt::PreciseTimer, &context_, std::move(task));
  });
}

std::unique_ptr<platform::SerialQueue> QtScheduler::makeSerialQueue(const std::string& label) {
  return std::make_unique<platform::ThreadSerialQueue>(label);
}

std::unique_ptr<platform::RepeatingTimer> QtScheduler::scheduleRepeatingTimer(double intervalSeconds,
                                                                             double toleranceSeconds,
                                                                             platform::Task task) {
  return std::make_unique<QtRepeatingTimer>(&context_, intervalSeconds, toleranceSeconds, std::move(task));
}

}  // namespace serifane::qt
