#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
// - every request to Final Cut Pro is bounded by the messaging timeout and made on the tracking
//   queue, never the main queue, and every opening and application ends within a bound of time;
// - an opened search lists every family of the menu: a menu Final Cut Pro did not answer in full
//   is never offered;
// - Final Cut Pro's menu is closed soon after Final Cut Pro answers again;
// - in the sessions where the application quits in the middle of the second round, nothing is
//   shown afterwards, and once the quit is over Final Cut Pro is asked nothing more: the walks
//   under way stopped, and the one cancel of the menu the application opened was made on the main
//   queue during the quit. Final Cut Pro's menu is then its own: the quit waits out no stall.
// Final Cut Pro also stalls, from any request on, for 0.2 to 10 s, and its menu may list the whole
// real list of families.
class RandomSession final {
 public:
  struct Ports;
  // What the seed made of Final Cut Pro, as far as the checks need it.
  struct Hostility {
    // A request takes about this long at most, its faults and the asking again included.
    double requestTime = 0;
    // Some reads are answered without a value, and rightly taken at their word: an item's title
    // (the item is left out of the list), a container's children (what it holds is left out, and
    // a popup answering so has no menu open any more).
    bool titlesWithoutValue = false;
    bool childrenWithoutValue = false;
  };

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
  // The application quits; the requests recorded until then, and until the quit is over, are kept.
  void quit();
  void chooseAndApply();
  void checkItemPresses(std::size_t firstRequest, const platform::AXElementRef& captured);
  // The search lists every family of the menu, never a part of it.
  void checkListOffered();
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
  Hostility hostility_;
  // How long one read of the whole menu may take.
  double menuReadBound_ = 0;
  // When Final Cut Pro stops being busy, as the session made it (stalls aside).
  double busyUntil_ = 0;
  // Where the requests recorded stood as the application quit and once it had, in a session that quits.
  std::optional<std::size_t> quitFrom_;
  std::optional<std::size_t> quitUntil_;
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
