#include "platform/qt/qt_scheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

namespace serifane::qt {
namespace {

// These run a real event loop: each waits for an event, never for a length of time, and a
// generous guard timer only stops a broken run from hanging.
struct QtSchedulerTest : ::testing::Test {
  int argc = 1;
  char name[8] = "test";
  char* argv[2] = {name, nullptr};
  QCoreApplication application{argc, argv};
  QtScheduler scheduler;

  void runLoop() {
    QTimer::singleShot(10000, &application, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the event loop was stopped by the guard";
  }
};

TEST_F(QtSchedulerTest, SerialQueueWorkComesBackToTheMainThread) {
  auto queue = scheduler.makeSerialQueue("test.tracking");
  std::atomic<bool> ranOffMain{false};
  bool resultOnMain = false;
  queue->async([&] {
    ranOffMain = QThread::currentThread() != application.thread();
    scheduler.async([&] {
      resultOnMain = QThread::currentThread() == application.thread();
      QCoreApplication::exit(0);
    });
  });
  runLoop();
  EXPECT_TRUE(ranOffMain);
  EXPECT_TRUE(resultOnMain);
}

TEST_F(QtSchedulerTest, DelayedWorkRunsInDueOrder) {
  std::vector<int> order;
  scheduler.asyncAfter(0.03, [&] {
    order.push_back(2);
    QCoreApplication::exit(0);
  });
  scheduler.asyncAfter(0.0, [&] { order.push_back(1); });
  runLoop();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(QtSchedulerTest, RepeatingTimerFiresUntilInvalidated) {
  int fired = 0;
  std::unique_ptr<platform::RepeatingTimer> timer;
  timer = scheduler.scheduleRepeatingTimer(0.01, 0.0025, [&] {
    if (++fired == 3) {
      timer->invalidate();
      scheduler.asyncAfter(0.05, [] { QCoreApplication::exit(0); });
    }
  });
  runLoop();
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(timer->isValid());
}

}  // namespace
}  // namespace serifane::qt
