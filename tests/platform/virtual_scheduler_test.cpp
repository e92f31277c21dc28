#include "platform/sim/virtual_scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace serifane::sim {
namespace {

struct VirtualSchedulerTest : ::testing::Test {
  VirtualClock clock{100.0};
  VirtualScheduler scheduler{clock};
  std::vector<std::string> log;
};

TEST_F(VirtualSchedulerTest, RunsNothingUntilDriven) {
  scheduler.async([&] { log.push_back("now"); });
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scheduler.runUntilIdle(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"now"}));
}

TEST_F(VirtualSchedulerTest, DelayedWorkRunsInDueOrderAtItsVirtualTime) {
  std::vector<double> times;
  scheduler.asyncAfter(0.18, [&] { log.push_back("b"); times.push_back(clock.uptime()); });
  scheduler.asyncAfter(0.15, [&] { log.push_back("a"); times.push_back(clock.uptime()); });
  scheduler.asyncAfter(0.15, [&] { log.push_back("a2"); });
  scheduler.advance(0.1);
  EXPECT_TRUE(log.empty());
  scheduler.advance(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a2", "b"}));
  EXPECT_DOUBLE_EQ(times[0], 100.15);
  EXPECT_DOUBLE_EQ(times[1], 100.18);
  EXPECT_DOUBLE_EQ(clock.uptime(), 100.2);
}

TEST_F(VirtualSchedulerTest, SerialQueueRunsInOrderAndNamesItsQueue) {
  auto queue = scheduler.makeSerialQueue("app.tracking");
  queue->async([&] { log.push_back("1:" + scheduler.currentQueue()); });
  queue->async([&] { log.push_back("2:" + scheduler.currentQueue()); });
  scheduler.async([&] { log.push_back("3:" + scheduler.currentQueue()); });
  scheduler.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"1:app.tracking", "2:app.tracking", "3:main"}));
  EXPECT_EQ(scheduler.currentQueue(), "");
}

TEST_F(VirtualSchedulerTest, WorkLeftOnADestroyedSerialQueueIsDropped) {
  auto queue = scheduler.makeSerialQueue("q");
  queue->async([&] { log.push_back("late"); });
  queue.reset();
  scheduler.runUntilIdle();
  EXPECT_TRUE(log.empty());
}

TEST_F(VirtualSchedulerTest, RepeatingTimerFiresEveryIntervalUntilInvalidated) {
  int fired = 0;
  auto timer = scheduler.scheduleRepeatingTimer(0.75, 0.15, [&] { ++fired; });
  EXPECT_DOUBLE_EQ(timer->interval(), 0.75);
  EXPECT_DOUBLE_EQ(timer->tolerance(), 0.15);
  scheduler.advance(3.0);
  EXPECT_EQ(fired, 4);
  timer->invalidate();
  EXPECT_FALSE(timer->isValid());
  scheduler.advance(3.0);
  EXPECT_EQ(fired, 4);
}

TEST_F(VirtualSchedulerTest, DestroyingATimerStopsIt) {
  int fired = 0;
  auto timer = scheduler.scheduleRepeatingTimer(1.0, 0.25, [&] { ++fired; });
  scheduler.advance(1.0);
  timer.reset();
  scheduler.advance(5.0);
  EXPECT_EQ(fired, 1);
}

TEST_F(VirtualSchedulerTest, ATaskThatChargesTimeMakesLaterWorkDue) {
  scheduler.async([&] {
    clock.advance(0.5);
    log.push_back("slow");
  });
  scheduler.asyncAfter(0.2, [&] { log.push_back("after"); });
  scheduler.runUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"slow", "after"}));
}

TEST_F(VirtualSchedulerTest, TimerSkipsFiringsMissedWhileATaskRanLong) {
  std::vector<double> times;
  auto timer = scheduler.scheduleRepeatingTimer(1.0, 0, [&] {
    times.push_back(clock.uptime());
    if (times.size() == 1) clock.advance(2.5);
  });
  scheduler.advance(5.0);
  // Fired at 101, ran until 103.5, then 104 and 105.
  EXPECT_EQ(times, (std::vector<double>{101.0, 104.0, 105.0}));
}

}  // namespace
}  // namespace serifane::sim
