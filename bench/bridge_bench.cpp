// The accessibility bridge against the realistic simulated Final Cut Pro: the real-time cost of
// one fontTarget call and of reading the open font menu, with the number of accessibility
// requests each makes. The simulation answers in memory, so the figures are the bridge's own
// cost plus the model's; a real Final Cut Pro adds its answer time to every request.
#include <benchmark/benchmark.h>

#include "fcp/font_menu.h"
#include "fcp/font_target_search.h"
#include "platform/sim/virtual_scheduler.h"
#include "simhost/default_host.h"
#include "simhost/sim_accessibility.h"

namespace {

using namespace serifane;

struct DefaultFinalCut {
  DefaultFinalCut() {
    host->start();
    host->bringToFront();
  }
  std::vector<std::string> families =
      sim::readFamilyList(SERIFANE_DATA_DIR "/font-families.txt").value_or(std::vector<std::string>{});
  sim::VirtualClock clock;
  sim::VirtualScheduler scheduler{clock};
  sim::SimWorkspace workspace{scheduler};
  std::unique_ptr<sim::SimHost> host = sim::makeDefaultHost(workspace, clock, families);
  sim::SimAccessibility accessibility{*host};
  fcp::BridgeContext context{accessibility, workspace, clock};
};

void BM_FontTargetOnDefaultHost(benchmark::State& state) {
  DefaultFinalCut fcp;
  const auto before = fcp.host->requestCount();
  for (auto _ : state) {
    auto target = fcp::fontTarget(fcp.context);
    if (!target) state.SkipWithError("the popup was not found");
    benchmark::DoNotOptimize(target);
  }
  state.counters["requests"] =
      static_cast<double>(fcp.host->requestCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FontTargetOnDefaultHost)->Unit(benchmark::kMicrosecond);

void BM_MenuEntriesOfTheRealFamilyList(benchmark::State& state) {
  DefaultFinalCut fcp;
  const auto target = fcp::fontTarget(fcp.context);
  if (!target) {
    state.SkipWithError("the popup was not found");
    return;
  }
  fcp.accessibility.performAction(target->element(), "AXPress");
  const auto before = fcp.host->requestCount();
  std::size_t entries = 0;
  for (auto _ : state) {
    entries = fcp::menuEntries(*target, fcp.clock).entries.size();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["requests"] =
      static_cast<double>(fcp.host->requestCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuEntriesOfTheRealFamilyList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
