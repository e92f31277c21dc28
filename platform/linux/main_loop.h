#pragma once

#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>

#include "platform/scheduler.h"
#include "platform/steady_clock.h"

namespace serifane::linuxos {

// The main queue of a program without windows (the watcher), without Qt: the thread that calls
// run() sleeps in one ppoll until the next task is due or another thread posts one. A repeating
// timer's tolerance becomes the thread's timer slack while its firing is the next thing due, so
// the system may batch the wake-up with others. Serial queues are threads of their own.
//
// async, asyncAfter and quit may be called from any thread; everything else from the loop's
// thread. Tasks still queued when the loop is destroyed are dropped.
class MainLoop final : public platform::Scheduler {
 public:
  // Throws std::system_error when the system has no event descriptor to spare.
  MainLoop();
  ~MainLoop() override;
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  void async(platform::Task task) override;
  void asyncAfter(double delaySeconds, platform::Task task) override;
  std::unique_ptr<platform::SerialQueue> makeSerialQueue(const std::string& label) override;
  std::unique_ptr<platform::RepeatingTimer> scheduleRepeatingTimer(double intervalSeconds,
                                                                   double toleranceSeconds,
                                                                   platform::Task task) override;

  // Runs the tasks as they come due, on the calling thread, until quit() is called.
  void run();
  // Makes run() return once the task running now, if any, has finished.
  void quit();

  // What a sleep of `seconds` asks ppoll for, which sleeps at least that long: never less than
  // `seconds`, so that the loop does not wake before the task it sleeps towards is due and go
  // round again; at most a day.
  static timespec sleepInterval(double seconds);

 private:
  struct Pending {
    // The latest time the task may run: its due time plus its tolerance.
    double latest = 0;
    platform::Task task;
  };

  void post(double due, double tolerance, platform::Task task);
  // Sleeps until `timeout` seconds have passed (forever when negative), `slack` more allowed, or
  // until woken.
  void sleep(double timeout, double slack);
  void wake();
  // Lets the system wake the loop's thread up to `seconds` late; below its default, the default.
  void setSlack(double seconds);

  const platform::SteadyClock clock_;
  const int wakeUp_;
  std::mutex mutex_;
  // By due time; tasks due at the same time run in the order they were posted.
  std::multimap<double, Pending> pending_;
  bool quitting_ = false;
  // While the loop sleeps, the time by which it will have woken: a task that must run before then
  // wakes it. Minus infinity while it runs a task or does not run at all, when it will look at
  // what is due before it sleeps.
  double wakeBy_;
  // The timer slack last asked of the system, in nanoseconds; 0 is the system's default.
  std::uint64_t slack_ = 0;
};

}  // namespace serifane::linuxos
