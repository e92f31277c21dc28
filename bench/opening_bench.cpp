// Opening a search against the default simulated Final Cut Pro whose font menu lists the 3,000
// names of font-families.txt: the real-time work of an opening apart from its two fixed waits
// (0.15 s and 0.18 s, which pass in virtual time here): both searches for the popup, pressing
// it, reading and cancelling its menu, building the font items, the first ranking and laying
// out the panel with its first rows.
//
//   Cold: the first opening of a freshly launched application (no item, no preview font cached).
//   Warm: an opening after an earlier one over the same menu; and over a menu that changed, whose
//   families were all seen before.
//
// The application sets the search core's text services up once per process, on its tracking
// queue during the fixed waits of the first opening; here that falls into the timed work of the
// first cold opening only. Run with --benchmark_repetitions=N to see the median and the minimum.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench/launched_app.h"
#include "simhost/default_host.h"
#include "simhost/host_builder.h"
#include "simhost/sim_accessibility.h"

namespace {

using namespace serifane;

// Long enough in virtual time for any opening to end: each request to the host costs 1 ms of it.
constexpr double kOpeningWait = 30.0;

const std::vector<std::string>& families() {
  static const auto names =
      sim::readFamilyList(SERIFANE_DATA_DIR "/font-families.txt").value_or(std::vector<std::string>{});
  return names;
}

// The application launched beside the default Final Cut Pro, in front on a 1920 x 1080 screen.
struct OpeningFixture {
  OpeningFixture() {
    host->start();
    host->bringToFront();
    delegate = bench::launchedApp(ports, accessibility);
  }
  ~OpeningFixture() {
    delegate.reset();
    ports.scheduler.runUntilIdle();
  }

  // Whether the panel opened listing that many families.
  bool open(std::size_t listed = families().size()) {
    delegate->openSearch();
    ports.scheduler.advance(kOpeningWait);
    return delegate->panel->isVisible() && delegate->filtered.size() == listed;
  }

  void close() {
    delegate->closeSearch();
    ports.scheduler.runUntilIdle();
  }

  bench::SimulatedPorts ports;
  std::unique_ptr<sim::SimHost> host = sim::makeDefaultHost(ports.workspace, ports.clock, families());
  sim::SimAccessibility accessibility{*host};
  std::unique_ptr<AppDelegate> delegate;
};

double minimum(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

void BM_OpeningCold(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto fixture = std::make_unique<OpeningFixture>();
    state.ResumeTiming();
    if (!fixture->open()) state.SkipWithError("the search did not open with every family");
    state.PauseTiming();
    fixture.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpeningCold)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);

void BM_OpeningWarm(benchmark::State& state) {
  OpeningFixture fixture;
  if (!fixture.open()) state.SkipWithError("the search did not open with every family");
  fixture.close();
  for (auto _ : state) {
    if (!fixture.open()) state.SkipWithError("the search did not open with every family");
    state.PauseTiming();
    fixture.close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpeningWarm)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);

// Every family was seen before, but the menu lists one family more or less than last time, so
// the font list is built again from the item cache.
void BM_OpeningWarmChangedMenu(benchmark::State& state) {
  OpeningFixture fixture;
  if (!fixture.open()) state.SkipWithError("the search did not open with every family");
  fixture.close();
  std::vector<std::string> fewer(families().begin(), families().end() - 1);
  const std::vector<sim::HostNode> menus[] = {{sim::build::menuOf(fewer)}, {sim::build::menuOf(families())}};
  std::size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fixture.host->setMenu(menus[next]);
    state.ResumeTiming();
    if (!fixture.open(next == 0 ? fewer.size() : families().size())) state.SkipWithError("the search did not open");
    state.PauseTiming();
    fixture.close();
    next = 1 - next;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpeningWarmChangedMenu)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minimum);

}  // namespace
