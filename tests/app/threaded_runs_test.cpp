// The seeded sessions of randomized_runs_test.cpp on real threads: the tracking queue is a thread
// of its own, delays and timers are real but shortened, so the tracking search and the main
// queue's requests to Final Cut Pro truly overlap. Plays 30 seeds, in real time; CI plays 200
// under ThreadSanitizer with SERIFANE_SESSIONS=N, which plays N seeds from SERIFANE_FIRST_SEED
// instead.

#include <gtest/gtest.h>

#include <chrono>

#include "tests/app/random_session.h"
#include "tests/app/threaded_scheduler.h"

namespace serifane::testing {
namespace {

// A second of the application's time passes in this many real seconds: a 0.15 s delay waits 1.5 ms.
constexpr double kRealSecondsPerSecond = 0.01;
// Each request to Final Cut Pro takes this long for real, so that a search spans several of the
// main queue's steps; and a machine busy with other work may hold a thread back for a while.
constexpr RealThreads kRealThreads{.boundsStretch = 20, .latency = std::chrono::microseconds(40)};

TEST(ThreadedRuns, EveryInvariantHoldsForEachSeedWithTheTrackingQueueOnItsOwnThread) {
  // Threads may not play a seed the same way twice: a seed played alone may hold.
  playSeeds(numberFromEnvironment("SERIFANE_FIRST_SEED", 1), numberFromEnvironment("SERIFANE_SESSIONS", 30),
            [](std::uint64_t seed) {
              sim::VirtualClock clock;
              ThreadedScheduler scheduler(clock, kRealSecondsPerSecond);
              RandomSession session(seed, clock, scheduler, [&](double seconds) { scheduler.runFor(seconds); },
                                    &ThreadedScheduler::currentQueue, kRealThreads);
              return session.play();
            });
}

}  // namespace
}  // namespace serifane::testing
