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

// Runs work(i) for every i below count, spread over the cores when there is enough of it. The
// calling thread takes indices one at a time from the front, the helpers from the back, until
// they meet. So a few slow items never leave a core idle while another has a queue, and callers
// can put at the front the work that had better not run on two threads at once (ICU runs its
// rule-based transforms one at a time across the process; two threads would only take turns).
template <typename Work>
void parallelFor(std::size_t count, Work work) {
  constexpr std::size_t kMinimumPerThread = 16;
  const std::size_t threads = std::min(parallelThreadCount(), std::max<std::size_t>(1, count / kMinimumPerThread));
  std::mutex mutex;
  std::size_t front = 0;
  std::size_t back = count;
  auto take = [&](bool fromFront) -> std::optional<std::size_t> {
    std::lock_guard lock(mutex);
    if (front == back) return std::nullopt;
    return fromFront ? front++ : --back;
  };
  auto run = [&](bool fromFront) {
    while (const auto i = take(fromFront)) work(*i);
  };
  std::vector<std::thread> helpers;
  for (std::size_t helper = 1; helper < threads; ++helper) helpers.emplace_back(run, false);
  run(true);
  for (auto& helper : helpers) helper.join();
}

}  // namespace serifane
