// What the idle watcher costs on Linux each second: one timer tick reconciles once, and a
// reconcile that launches nothing looks for the host's processes once. A look reads only what
// started since the last one: when nothing did, one small file; otherwise a listing of /proc and
// the new processes. What a process costs the first time is measured apart. The counters tell
// how many processes the machine had and how many were read.

#include <benchmark/benchmark.h>

#include "platform/linux/linux_workspace.h"
#include "platform/linux/process_bundles.h"
#include "platform/linux/process_table.h"
#include "platform/sim/virtual_scheduler.h"
#include "watcher/watcher.h"

namespace serifane {
namespace {

void BM_OneTimerTickOfTheIdleWatcher(benchmark::State& state) {
  sim::VirtualClock clock;
  sim::VirtualScheduler scheduler(clock);
  linuxos::LinuxWorkspace workspace(scheduler);
  watcher::Watcher watcher(workspace, scheduler, watcher::WatcherOptions::parse({"SerifaneWatcher"}),
                           [](std::string_view) {});
  watcher.start();
  for (auto _ : state) scheduler.advance(watcher::Watcher::kReconcileInterval);
  state.counters["processes"] = static_cast<double>(linuxos::ProcessTable::list().size());
}
BENCHMARK(BM_OneTimerTickOfTheIdleWatcher)->Unit(benchmark::kMicrosecond);

// What a process new to the watcher costs: the first look reads every process listed.
void BM_AFirstLookReadsEveryProcess(benchmark::State& state) {
  std::uint64_t reads = 0;
  for (auto _ : state) {
    linuxos::ProcessBundles bundles;
    benchmark::DoNotOptimize(bundles.withIdentifier("com.apple.FinalCut"));
    reads += bundles.reads();
  }
  state.counters["reads"] = benchmark::Counter(static_cast<double>(reads), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AFirstLookReadsEveryProcess)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace serifane

BENCHMARK_MAIN();
