// Seeded sessions of the application against a Final Cut Pro that draws from every fault the
// simulated host knows, in virtual time (see RandomSession for what each checks). The suite plays
// 1,000 seeds in ten blocks; SERIFANE_SESSIONS=N plays N seeds from SERIFANE_FIRST_SEED instead.
// A seed that breaks an invariant prints itself, with how to play it alone.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sim/virtual_scheduler.h"
#include "tests/app/random_session.h"

namespace serifane::testing {
namespace {

constexpr std::uint64_t kBlocks = 10;
// No step of the main queue may hold it longer, whatever Final Cut Pro does.
constexpr double kLongestMainStep = 0.2;

class RandomizedRuns : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomizedRuns, EveryInvariantHoldsForEachSeed) {
  const std::uint64_t sessions = numberFromEnvironment("SERIFANE_SESSIONS", 1000);
  const std::uint64_t firstOfAll = numberFromEnvironment("SERIFANE_FIRST_SEED", 1);
  const std::uint64_t first = firstOfAll + GetParam() * sessions / kBlocks;
  const std::uint64_t end = firstOfAll + (GetParam() + 1) * sessions / kBlocks;
  playSeeds(first, end - first, [](std::uint64_t seed) {
    sim::VirtualClock clock;
    sim::VirtualScheduler scheduler(clock);
    double longestMainStep = 0;
    scheduler.setTaskObserver([&](const std::string& queue, double seconds) {
      if (queue == sim::VirtualScheduler::kMainQueue) longestMainStep = std::max(longestMainStep, seconds);
    });
    RandomSession session(seed, clock, scheduler, [&](double seconds) { scheduler.advance(seconds); },
                          [&] { return scheduler.currentQueue(); });
    auto broken = session.play();
    // In virtual time a step takes what the requests it made cost: the main queue makes none.
    if (longestMainStep > kLongestMainStep) {
      broken.push_back("the main queue was held " + std::to_string(longestMainStep) + " s in one step");
    }
    return broken;
  });
}

INSTANTIATE_TEST_SUITE_P(Blocks, RandomizedRuns, ::testing::Range<std::uint64_t>(0, kBlocks));

}  // namespace
}  // namespace serifane::testing
