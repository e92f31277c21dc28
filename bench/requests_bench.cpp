// What an opening and an application ask of Final Cut Pro, and what that costs in time: every
// accessibility request is a round trip to Final Cut Pro's main thread, well under a millisecond
// when it is quiet and far more when it is busy. The simulated Final Cut Pro charges each request
// in virtual time; here it charges 0.1, 0.25 or 1 ms, over the menus of font-families.txt (3k)
// and font-families-20k.txt (20k).
//
//   Opening: from the click on "搜索" to the search panel shown.
//   Applying: from Return on a family to the popup read back showing it; over the menu the
//   opening read (its item found at its place), or over one that changed since (read whole).
//   Stalled: an opening, or an application over a changed menu, while Final Cut Pro stalls for
//   30 s from the middle of the menu's read on, until the message and the menu closed.
//   Stalled search: an opening, or an application, while Final Cut Pro stalls for 30 s from the
//   middle of the search for the control before the popup's press on, until the message.
//
// Counters, per opening or application:
//   requests    the accessibility requests that reached Final Cut Pro
//   search      the requests of one search for the font control (an opening makes two, an
//               application three)
//   seconds     the virtual time it took
//   beyond      that time less the fixed waits (opening 0.33 s, applying 0.5 s)
//   main        the longest step of the main queue, in virtual time: what the requests it made
//               cost, which is how long the application could not answer the user
// and for a stalled one:
//   told        from Final Cut Pro's last answer to the message
//   closed      from the end of the stall to Final Cut Pro's menu closed (none when the stall
//               came before the popup was pressed)
//
// The real time the benchmark reports is the processor's work and not the point here; the
// counters are deterministic, so one iteration each tells them.
#include <benchmark/benchmark.h>

#include <QEvent>
#include <QObject>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "bench/launched_app.h"
#include "fcp/font_target_search.h"
#include "platform/sim/watched_defaults.h"
#include "simhost/default_host.h"
#include "simhost/host_builder.h"
#include "simhost/sim_accessibility.h"

namespace {

using namespace serifane;

// The waits an opening and an application make whatever Final Cut Pro answers.
constexpr double kOpeningWaits = 0.15 + 0.18;
constexpr double kApplyingWaits = 0.15 + 0.15 + 0.2;
// A stall far longer than the application waits for.
constexpr double kStall = 30.0;

const std::vector<std::string>& families(int menu) {
  static const auto small =
      sim::readFamilyList(SERIFANE_DATA_DIR "/font-families.txt").value_or(std::vector<std::string>{});
  static const auto large =
      sim::readFamilyList(SERIFANE_DATA_DIR "/font-families-20k.txt").value_or(std::vector<std::string>{});
  return menu == 0 ? small : large;
}

// Calls `shown` each time the watched widget is shown.
class ShowWatcher final : public QObject {
 public:
  explicit ShowWatcher(std::function<void()> shown) : shown_(std::move(shown)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) shown_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> shown_;
};

// The application beside the default Final Cut Pro listing the menu's families, each request
// costing `cost` seconds; with `tracking`, its tracking timer runs as in the application.
struct PricedFixture {
  PricedFixture(int menu, double cost, bool tracking = false) : names(families(menu)) {
    host->setRequestCost(cost);
    host->setRecordsRequests(true);
    host->start();
    host->bringToFront();
    ports.scheduler.setTaskObserver([this](const std::string& queue, double took) {
      if (queue == sim::VirtualScheduler::kMainQueue) longestMainStep = std::max(longestMainStep, took);
    });
    delegate = bench::launchedApp(ports, accessibility, {}, &defaults, tracking);
    delegate->panel->installEventFilter(&panelShown);
    // The application writes the recent list right after the popup read the family back.
    defaults.stringArrayWritten = [this](std::string_view key, const std::vector<std::string>&) {
      if (key == "recent") stamp();
    };
    ports.alerts.answerNext(0, [this] { toldAt = ports.clock.uptime(); });
  }
  ~PricedFixture() {
    delegate.reset();
    ports.scheduler.runUntilIdle();
    ports.scheduler.setTaskObserver({});
  }

  // Requests and virtual time of a search for the control.
  void priceOneSearch() {
    begin();
    fcp::fontTarget(fcp::BridgeContext{accessibility, ports.workspace, ports.clock});
    stamp();
    searchRequests = requests;
  }

  bool open() {
    begin();
    delegate->openSearch();
    ports.scheduler.advance(kLongEnough);
    return delegate->panel->isVisible() && delegate->filtered.size() > 0 && stamped;
  }

  // The menu lists one family more at its top than the opening read.
  void changeMenu() {
    std::vector<std::string> later = names;
    later.insert(later.begin(), "Added Family");
    host->setMenu({sim::build::menuOf(later)});
  }

  // Applies the family halfway down the menu, which the popup does not show.
  bool apply() {
    const std::string family = names[names.size() / 2];
    const auto& rows = delegate->filtered;
    std::size_t row = 0;
    while (row < rows.size() && rows[row].name() != family) ++row;
    if (row == rows.size()) return false;
    delegate->table->selectRow(static_cast<int>(row));
    begin();
    delegate->applySelected();
    ports.scheduler.advance(kLongEnough);
    return stamped && host->shownValue() == family;
  }

  // The number of the request that reads the item halfway down the menu, among those made since
  // the last begin.
  std::size_t requestInTheMiddleOfTheRead() const {
    const auto recorded = host->recordedRequests();
    std::size_t items = 0;
    for (std::size_t i = startRequests_; i < recorded.size(); ++i) {
      if (recorded[i].role == "AXMenuItem" && recorded[i].name == "AXRole+AXTitle" && ++items == names.size() / 2) {
        return i + 1;
      }
    }
    return 0;
  }

  // The number of the request halfway through the `nth` search for the control (1: the first)
  // among those made since the last begin.
  std::size_t requestInTheMiddleOfTheSearch(int nth) const {
    const auto recorded = host->recordedRequests();
    int searches = 0;
    for (std::size_t i = startRequests_; i < recorded.size(); ++i) {
      if (recorded[i].name == "AXWindows" && ++searches == nth) return i + 1 + searchRequests / 2;
    }
    return 0;
  }

  // From the end of the stall to the cancel that closed Final Cut Pro's menu; none when none did.
  std::optional<double> menuOpenAfterTheStall() const {
    const double end = host->stallEnd().value_or(0);
    for (const auto& request : host->recordedRequests()) {
      if (request.isAction && request.name == "AXCancel" && request.result == platform::AXError::success &&
          request.end >= end) {
        return request.end - end;
      }
    }
    return std::nullopt;
  }

  // From Final Cut Pro's last answer to the message.
  double toldAfterLastAnswer() const {
    double last = 0;
    for (const auto& request : host->recordedRequests()) {
      if (request.end <= *toldAt && request.result != platform::AXError::cannotComplete) last = request.end;
    }
    return *toldAt - last;
  }

  void report(benchmark::State& state, double waits) const {
    state.counters["requests"] = static_cast<double>(requests);
    state.counters["search"] = static_cast<double>(searchRequests);
    state.counters["seconds"] = seconds;
    state.counters["beyond"] = seconds - waits;
    state.counters["main"] = longestMainStep;
  }

  // Long enough in virtual time for an opening or an application over 20,000 families at 1 ms a
  // request to end.
  static constexpr double kLongEnough = 120.0;

  const std::vector<std::string>& names;
  bench::SimulatedPorts ports;
  std::unique_ptr<sim::SimHost> host = sim::makeDefaultHost(ports.workspace, ports.clock, names);
  sim::SimAccessibility accessibility{*host};
  sim::WatchedDefaults defaults{ports.defaults};
  std::unique_ptr<AppDelegate> delegate;
  ShowWatcher panelShown{[this] { stamp(); }};
  std::size_t searchRequests = 0;
  std::size_t requests = 0;
  double seconds = 0;
  double longestMainStep = 0;
  std::optional<double> toldAt;

 private:
  void begin() {
    startRequests_ = host->requestCount();
    start_ = ports.clock.uptime();
    stamped = false;
    longestMainStep = 0;
  }
  void stamp() {
    if (stamped) return;
    stamped = true;
    requests = host->requestCount() - startRequests_;
    seconds = ports.clock.uptime() - start_;
  }

  std::size_t startRequests_ = 0;
  double start_ = 0;
  bool stamped = false;
};

double costOf(const benchmark::State& state) { return static_cast<double>(state.range(1)) / 1e6; }
int menuOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_OpeningRequests(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    PricedFixture fixture(menuOf(state), costOf(state));
    fixture.priceOneSearch();
    state.ResumeTiming();
    if (!fixture.open()) state.SkipWithError("the search did not open");
    state.PauseTiming();
    fixture.report(state, kOpeningWaits);
    state.ResumeTiming();
  }
}

void BM_ApplyingRequests(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    PricedFixture fixture(menuOf(state), costOf(state));
    fixture.priceOneSearch();
    if (!fixture.open()) state.SkipWithError("the search did not open");
    if (state.range(2) != 0) fixture.changeMenu();
    state.ResumeTiming();
    if (!fixture.apply()) state.SkipWithError("the family was not applied");
    state.PauseTiming();
    fixture.report(state, kApplyingWaits);
    state.ResumeTiming();
  }
}

// Plays a flow over a quiet Final Cut Pro to learn which request `middleOf` picks, then again over
// one that stalls from that request on, and reports how it ended. `prepare` comes before the flow,
// untimed; each says whether it went to its end.
void playStalled(benchmark::State& state, const std::function<bool(PricedFixture&)>& prepare,
                 const std::function<bool(PricedFixture&)>& flow,
                 const std::function<std::size_t(const PricedFixture&)>& middleOf) {
  for (auto _ : state) {
    state.PauseTiming();
    std::size_t middle = 0;
    {
      PricedFixture quiet(menuOf(state), costOf(state), true);
      if (!prepare(quiet) || !flow(quiet)) state.SkipWithError("the flow did not end over a quiet Final Cut Pro");
      middle = middleOf(quiet);
    }
    PricedFixture fixture(menuOf(state), costOf(state), true);
    fixture.host->stallAt(middle, kStall);
    if (!prepare(fixture)) state.SkipWithError("the search did not open");
    state.ResumeTiming();
    flow(fixture);
    state.PauseTiming();
    if (!fixture.toldAt) {
      state.SkipWithError("no message");
    } else {
      state.counters["told"] = fixture.toldAfterLastAnswer();
      if (const auto closed = fixture.menuOpenAfterTheStall()) state.counters["closed"] = *closed;
      if (fixture.host->isMenuOpen()) state.SkipWithError("the menu was left open");
      state.counters["main"] = fixture.longestMainStep;
    }
    state.ResumeTiming();
  }
}

// A stall from the middle of the menu's read: of an opening, or of an application over a changed menu.
void BM_StalledRequests(benchmark::State& state) {
  const bool applying = state.range(2) != 0;
  playStalled(
      state, [&](PricedFixture& fixture) { return !applying || fixture.open(); },
      [&](PricedFixture& fixture) {
        if (!applying) return fixture.open();
        fixture.changeMenu();
        return fixture.apply();
      },
      [](const PricedFixture& fixture) { return fixture.requestInTheMiddleOfTheRead(); });
}

// A stall from the middle of the search for the control that comes before the popup's press: the
// first of an opening, the second of an application.
void BM_StalledSearchRequests(benchmark::State& state) {
  const bool applying = state.range(2) != 0;
  playStalled(
      state,
      [&](PricedFixture& fixture) {
        fixture.priceOneSearch();
        return !applying || fixture.open();
      },
      [&](PricedFixture& fixture) { return applying ? fixture.apply() : fixture.open(); },
      [&](const PricedFixture& fixture) { return fixture.requestInTheMiddleOfTheSearch(applying ? 2 : 1); });
}

// Menu: 0 for 3k families, 1 for 20k; request cost in microseconds.
void priced(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"menu", "us"})->Iterations(1)->Unit(benchmark::kMillisecond);
  for (const int menu : {0, 1}) {
    for (const int cost : {100, 250, 1000}) benchmark->Args({menu, cost});
  }
}
// The same with the menu changed since the opening (1) or not (0).
void pricedOverMenus(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"menu", "us", "changed"})->Iterations(1)->Unit(benchmark::kMillisecond);
  for (const int menu : {0, 1}) {
    for (const int cost : {100, 250, 1000}) {
      for (const int changed : {0, 1}) benchmark->Args({menu, cost, changed});
    }
  }
}
// An opening (0) or an application (1) that meets the stall.
void stalled(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"menu", "us", "applying"})->Iterations(1)->Unit(benchmark::kMillisecond);
  for (const int menu : {0, 1}) {
    for (const int cost : {250, 1000}) {
      for (const int applying : {0, 1}) benchmark->Args({menu, cost, applying});
    }
  }
}
BENCHMARK(BM_OpeningRequests)->Apply(priced);
BENCHMARK(BM_ApplyingRequests)->Apply(pricedOverMenus);
// The same over the 3k menu only: the stall comes before any menu is read.
void stalledSearch(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"menu", "us", "applying"})->Iterations(1)->Unit(benchmark::kMillisecond);
  for (const int cost : {250, 1000}) {
    for (const int applying : {0, 1}) benchmark->Args({0, cost, applying});
  }
}
BENCHMARK(BM_StalledRequests)->Apply(stalled);
BENCHMARK(BM_StalledSearchRequests)->Apply(stalledSearch);

}  // namespace
