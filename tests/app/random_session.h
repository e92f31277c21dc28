#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/scheduler.h"
#include "platform/sim/virtual_clock.h"
#include "simhost/sim_host.h"

namespace serifane::testing {

// On real threads the clock flows with real time, and a busy machine may hold a thread back for a
// good part of a second: the bounds on an opening and an application are then this many times
// longer, and each request to Final Cut Pro also takes `latency` for real.
struct RealThreads {
  double boundsStretch = 1;
  std::chrono::microseconds latency{0};
};

// One seeded session of the application beside a Final Cut Pro that draws from every fault the
// simulated host knows: two rounds of opening a search, typing and applying a family, with the
// user changing the title or the family, or Final Cut Pro turning busy, while they run. The seed
// decides everything the test decides; the threads, when there are several, decide the rest.
//
// The session checks what must hold whatever Final Cut Pro does:
// - no menu item is pressed except under the popup captured by the opening (`capturedTarget`);
// - the recent list changes only right after the popup read back the family being applied;
// - `busy` is clear whenever a message is up, and once everything has settled;
// - every message and every hint is one of the application's own texts;
// - every request to Final Cut Pro is bounded by the messaging timeout, and every opening and
//   application ends within a bound of time.
class RandomSession final {
 public:
  struct Ports;

  // letTimePass(seconds) runs the main queue while that much of the clock's time passes;
  // currentQueue names the queue the calling code runs on (a serial queue's label off the main queue).
  RandomSession(std::uint64_t seed, sim::VirtualClock& clock, platform::Scheduler& scheduler,
                std::function<void(double)> letTimePass, std::function<std::string()> currentQueue,
                RealThreads realThreads = {});
  ~RandomSession();
  RandomSession(const RandomSession&) = delete;
  RandomSession& operator=(const RandomSession&) = delete;

  // Plays the session; what broke an invariant, one line each, empty when everything held.
  std::vector<std::string> play();

 private:
  void launch();
  void playRound(int round);
  void scheduleMeddling(int round);
  // The search's shortcut is held exactly while Final Cut Pro is in front.
  void checkShortcutFollowsFinalCut();
  // Lets time pass until neither an opening nor an application is under way, at most `bound` seconds.
  void waitWhileBusy(const std::string& what, double bound);
  void chooseAndApply();
  void checkItemPresses(std::size_t firstRequest, const platform::AXElementRef& captured);
  void checkAtTheEnd();
  void recentWritten(const std::vector<std::string>& recent);
  void alertShown(const platform::Alert& alert);
  void broke(std::string what);

  std::mt19937_64 random_;
  sim::VirtualClock& clock_;
  platform::Scheduler& scheduler_;
  const std::function<void(double)> letTimePass_;
  const double boundsStretch_;
  std::unique_ptr<Ports> ports_;
  std::unique_ptr<AppDelegate> delegate_;
  std::vector<std::string> families_;
  std::string applying_;
  std::vector<std::string> broken_;
};

// A number from the environment, or `otherwise` when it is not set.
std::uint64_t numberFromEnvironment(const char* name, std::uint64_t otherwise);

// Plays the seeds [first, first + count), each with play(seed), which gives what broke; each seed
// that broke something fails the test with its lines and how to play it alone. After five such
// seeds the rest are skipped: a fault that breaks every seed needs a few to show, not hundreds.
void playSeeds(std::uint64_t first, std::uint64_t count,
               const std::function<std::vector<std::string>(std::uint64_t seed)>& play);

}  // namespace serifane::testing
