// What the idle watcher costs on Linux each second: one timer tick reconciles once, and a
// reconcile that launches nothing looks for the host's processes once. A look reads only what
// started since the last one: when nothing did, one small file; otherwise a listing of /proc and
// the new processes. What a process costs the first time is measured apart. The counters tell
// how many processes the machine had and how many were read.
//
// Last, the watcher program itself, idle for a minute with no host running, measured from
// outside: the processor time the system counted for all its threads, per hour. It includes
// what a wake-up costs the system, which the ticks above leave out.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/linux_workspace.h"
#include "platform/linux/process_bundles.h"
#include "platform/linux/process_table.h"
#include "platform/sim/virtual_scheduler.h"
#include "watcher/watcher.h"

extern char** environ;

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

// Nanoseconds the process's threads have run, as the scheduler counts them.
double runNanoseconds(pid_t pid) {
  double total = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::ifstream stats(task.path() / "schedstat");
    double ranFor = 0;
    if (stats >> ranFor) total += ranFor;
  }
  return total;
}

void BM_IdleWatcherProgram(benchmark::State& state) {
  constexpr auto kSettle = std::chrono::seconds(2);
  constexpr auto kIdle = std::chrono::seconds(60);
  // A host no process runs from, and an application that is not there: the watcher only polls.
  std::vector<std::string> arguments = {SERIFANE_WATCHER_PROGRAM, "--host-bundle", "bench.serifane.no-such-host",
                                        "--helper-path", "/nonexistent/Typeloom.app"};
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    state.SkipWithError("the watcher program could not be started");
    return;
  }
  std::this_thread::sleep_for(kSettle);
  for (auto _ : state) {
    const double before = runNanoseconds(pid);
    std::this_thread::sleep_for(kIdle);
    const double ran = runNanoseconds(pid) - before;
    state.SetIterationTime(std::chrono::duration<double>(kIdle).count());
    state.counters["cpu_s_per_hour"] = ran / 1e9 * 3600.0 / std::chrono::duration<double>(kIdle).count();
  }
  state.counters["processes"] = static_cast<double>(linuxos::ProcessTable::list().size());
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}
BENCHMARK(BM_IdleWatcherProgram)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace serifane

BENCHMARK_MAIN();
