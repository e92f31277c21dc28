// Seeded sessions of the application against a Final Cut Pro that draws from every fault the
// simulated host knows, in virtual time (see RandomSession for what each checks). The suite plays
// 1,000 seeds in ten blocks; SERIFANE_SESSIONS=N plays N seeds from SERIFANE_FIRST_SEED instead.
// A seed that breaks an invariant prints itself, with how to play it alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sim/virtual_scheduler.h"
#include "tests/app/random_session.h"

namespace serifane::testing {
namespace {

constexpr std::uint64_t kBlocks = 10;

std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : otherwise;
}

class RandomizedRuns : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomizedRuns, EveryInvariantHoldsForEachSeed) {
  const std::uint64_t sessions = fromEnvironment("SERIFANE_SESSIONS", 1000);
  const std::uint64_t firstSeed = fromEnvironment("SERIFANE_FIRST_SEED", 1);
  const std::uint64_t block = GetParam();
  int failing = 0;
  for (std::uint64_t seed = firstSeed + block * sessions / kBlocks; seed < firstSeed + (block + 1) * sessions / kBlocks;
       ++seed) {
    sim::VirtualClock clock;
    sim::VirtualScheduler scheduler(clock);
    std::vector<std::string> broken;
    {
      RandomSession session(seed, clock, scheduler, [&](double seconds) { scheduler.advance(seconds); },
                            [&] { return scheduler.currentQueue(); });
      broken = session.play();
    }
    if (broken.empty()) continue;
    std::string lines;
    for (const auto& line : broken) lines += "\n  " + line;
    ADD_FAILURE() << "seed " << seed << " (play it alone with SERIFANE_FIRST_SEED=" << seed
                  << " SERIFANE_SESSIONS=1):" << lines;
    // A fault that breaks every seed needs a few of them to show, not hundreds.
    if (++failing == 5) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, RandomizedRuns, ::testing::Range<std::uint64_t>(0, kBlocks));

}  // namespace
}  // namespace serifane::testing
