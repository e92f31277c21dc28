#include "platform/linux/main_loop.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <chrono>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace serifane::linuxos {
namespace {

using Clock = std::chrono::steady_clock;

// A real loop in real time: each test waits for its tasks, never for a length of time, and a
// guard ends a run that would otherwise hang. A run that lasts until the guard's time has failed,
// even where the tasks it waited for ran in the end.
constexpr double kGuardSeconds = 10.0;

struct MainLoopTest : ::testing::Test {
  // How long the loop ran, in seconds.
  double runWithGuard() {
    const auto start = Clock::now();
    loop.asyncAfter(kGuardSeconds, [&] { loop.quit(); });
    loop.run();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_LT(seconds, kGuardSeconds) << "the loop slept until the guard";
    return seconds;
  }

  // The timer slack the system holds for the calling thread, in seconds.
  static double timerSlack() { return static_cast<double>(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0)) / 1e9; }

  MainLoop loop;
};

TEST_F(MainLoopTest, WorkFromOtherThreadsRunsOnTheLoopThreadInTheOrderPosted) {
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::thread poster;
  // Posted once the loop runs, so the loop is asleep or about to be when the other thread posts.
  loop.async([&] {
    poster = std::thread([&] {
      for (int i = 1; i <= 3; ++i) {
        loop.async([&, i] {
          order.push_back(i);
          threads.push_back(std::this_thread::get_id());
        });
      }
      loop.async([&] { loop.quit(); });
    });
  });
  runWithGuard();
  poster.join();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(threads, std::vector<std::thread::id>(3, std::this_thread::get_id()));
}

TEST_F(MainLoopTest, DelayedWorkRunsInDueOrderAndNotBeforeItsDelay) {
  const auto start = Clock::now();
  std::vector<int> order;
  std::vector<double> ranAfter;
  auto record = [&](int which) {
    order.push_back(which);
    ranAfter.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  };
  loop.asyncAfter(0.06, [&] {
    record(3);
    loop.quit();
  });
  loop.asyncAfter(0.02, [&] { record(2); });
  loop.asyncAfter(-1.0, [&] { record(1); });
  runWithGuard();
  ASSERT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_GE(ranAfter[1], 0.02);
  EXPECT_GE(ranAfter[2], 0.06);
}

TEST_F(MainLoopTest, RepeatingTimerFiresUntilInvalidated) {
  int fired = 0;
  std::unique_ptr<platform::RepeatingTimer> timer;
  timer = loop.scheduleRepeatingTimer(0.01, 0.0025, [&] {
    if (++fired == 3) {
      timer->invalidate();
      loop.asyncAfter(0.05, [&] { loop.quit(); });
    }
  });
  EXPECT_EQ(timer->interval(), 0.01);
  EXPECT_EQ(timer->tolerance(), 0.0025);
  runWithGuard();
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(timer->isValid());
}

TEST_F(MainLoopTest, ATimersToleranceBecomesTheSlackOfTheSleepBeforeIt) {
  std::vector<double> slackSeen;
  std::unique_ptr<platform::RepeatingTimer> timer;
  timer = loop.scheduleRepeatingTimer(0.05, 0.25, [&] {
    slackSeen.push_back(timerSlack());
    if (slackSeen.size() == 2) loop.quit();
  });
  runWithGuard();
  ASSERT_EQ(slackSeen.size(), 2u);
  EXPECT_NEAR(slackSeen[1], 0.25, 1e-6);
}

TEST_F(MainLoopTest, ATaskDueWithinTheTolerancePullsTheSlackIn) {
  // The timer may fire up to 0.25 s late, but the task due 0.1 s after it may not wait.
  const double slackOfTheThread = timerSlack();
  double slackBeforeTheFiring = -1;
  std::unique_ptr<platform::RepeatingTimer> timer;
  timer = loop.scheduleRepeatingTimer(0.2, 0.25, [&] {
    if (slackBeforeTheFiring < 0) slackBeforeTheFiring = timerSlack();
  });
  loop.asyncAfter(0.3, [&] { loop.quit(); });
  runWithGuard();
  EXPECT_NEAR(slackBeforeTheFiring, 0.1, 1e-3);
  EXPECT_EQ(timerSlack(), slackOfTheThread) << "the thread keeps the loop's slack after it";
}

TEST_F(MainLoopTest, WorkPostedWhileTheLoopSleepsTowardsALateTimerWakesIt) {
  constexpr double kTimerInterval = 5.0;
  int timerFired = 0;
  auto timer = loop.scheduleRepeatingTimer(kTimerInterval, 2.0, [&] { ++timerFired; });
  std::thread poster;
  loop.async([&] {
    poster = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      loop.async([&] { loop.quit(); });
    });
  });
  const double ran = runWithGuard();
  poster.join();
  EXPECT_LT(ran, kTimerInterval) << "the loop slept through the posted work until the timer was due";
  EXPECT_EQ(timerFired, 0);
}

TEST_F(MainLoopTest, QuitFromAnotherThreadEndsTheLoopAndItRunsAgain) {
  std::thread quitter;
  loop.async([&] { quitter = std::thread([&] { loop.quit(); }); });
  runWithGuard();
  quitter.join();

  bool ranAgain = false;
  loop.async([&] {
    ranAgain = true;
    loop.quit();
  });
  runWithGuard();
  EXPECT_TRUE(ranAgain);
}

TEST_F(MainLoopTest, DelaysThatAreNotANumberOrEndlessNeitherBreakNorBlockTheLoop) {
  const double notANumber = std::numeric_limits<double>::quiet_NaN();
  const double endless = std::numeric_limits<double>::infinity();
  bool ranAtOnce = false;
  bool ranLater = false;
  loop.asyncAfter(endless, [&] { ranLater = true; });
  loop.asyncAfter(1e300, [&] { ranLater = true; });
  auto timer = loop.scheduleRepeatingTimer(endless, endless, [&] { ranLater = true; });
  auto otherTimer = loop.scheduleRepeatingTimer(notANumber, notANumber, [] {});
  loop.asyncAfter(notANumber, [&] { ranAtOnce = true; });
  loop.asyncAfter(0.05, [&] { loop.quit(); });
  runWithGuard();
  EXPECT_TRUE(ranAtOnce);
  EXPECT_FALSE(ranLater);
}

TEST(MainLoop, ASleepAsksTheSystemForNoLessThanItsTimeout) {
  // ppoll sleeps at least what it is given, however busy the machine: an interval below the
  // timeout wakes the loop before its task is due, and a loop that keeps doing so spins. The
  // timeouts are binary fractions, exact in a double.
  const double endless = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    double seconds;
    time_t wholeSeconds;
    long nanoseconds;
  } rows[] = {
      {"under a microsecond is a whole one, not a poll that returns at once", 0x1p-24, 0, 1000},
      {"a fraction of a microsecond is rounded up", 0x1p-11, 0, 489'000},
      {"half a second", 0.5, 0, 500'000'000},
      {"a hair under a second is a second", 1 - 0x1p-23, 1, 0},
      {"seconds and a fraction", 59 + 0x1p-20, 59, 1000},
      {"nothing is nothing", 0, 0, 0},
      {"a timeout already past is nothing", -2, 0, 0},
      {"a timeout that is not a number is nothing", std::numeric_limits<double>::quiet_NaN(), 0, 0},
      {"a sleep of three days is cut to one", 3 * 86400.0, 86400, 0},
      {"and so is an endless one", endless, 86400, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const timespec interval = MainLoop::sleepInterval(row.seconds);
    EXPECT_EQ(interval.tv_sec, row.wholeSeconds);
    EXPECT_EQ(interval.tv_nsec, row.nanoseconds);
  }
}

TEST(MainLoop, DropsTheWorkStillQueuedWhenDestroyed) {
  auto capture = std::make_shared<int>(0);
  {
    MainLoop loop;
    loop.asyncAfter(60.0, [capture] {});
    EXPECT_EQ(capture.use_count(), 2);
  }
  EXPECT_EQ(capture.use_count(), 1);
}

}  // namespace
}  // namespace serifane::linuxos
