#pragma once

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace serifane {

// How many threads parallelFor uses at most: one per core.
inline std::size_t parallelThreadCount() { return std::max(1u, std::thread::hardware_concurrency()); }

// Runs work(i, worker) for every i below count, spread over the cores when there is enough of
// it; worker (below parallelThreadCount()) tells which thread runs it, 0 for the calling one. The
// calling thread takes indices one at a time from the front, the helpers from the back, until
// they meet; the first `callerOnly` indices are the calling thread's alone. So a few slow items
// never leave a core idle while another has a queue, and callers can put at the front the work
// that had better not run on two threads (ICU runs its rule-based transforms one at a time
// across the process, and each thread would set up transforms of its own).
template <typename Work>
void parallelFor(std::size_t count, Work work, std::size_t callerOnly = 0) {
  constexpr std::size_t kMinimumPerThread = 16;
  const std::size_t threads =
      std::min(parallelThreadCount(), std::max<std::size_t>(1, (count - std::min(count, callerOnly)) / kMinimumPerThread));
  std::mutex mutex;
  std::size_t front = 0;
  std::size_t back = count;
  auto take = [&](bool fromFront) -> std::optional<std::size_t> {
    std::lock_guard lock(mutex);
    if (front == back || (!fromFront && back <= callerOnly)) return std::nullopt;
    return fromFront ? front++ : --back;
  };
  auto run = [&](std::size_t worker) {
    while (const auto i = take(worker == 0)) work(*i, worker);
  };
  std::vector<std::thread> helpers;
  for (std::size_t helper = 1; helper < threads; ++helper) helpers.emplace_back(run, helper);
  run(0);
  for (auto& helper : helpers) helper.join();
}

}  // namespace serifane
