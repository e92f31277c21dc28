// Speed and memory of the search core over the shared names lists: ranking on every keystroke
// over 20,000 families, and building the items of a 3,000-family menu with an empty cache.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "search/han_syllable_memo.h"
#include "search/item_cache.h"
#include "search/serifane_engine.h"
#include "search/warm_up.h"

namespace {

using serifane::FontItem;

std::vector<std::string> namesList(const char* fileName) {
  std::ifstream in(std::string(SERIFANE_DATA_DIR) + "/" + fileName);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) names.push_back(line);
  }
  if (names.empty()) throw std::runtime_error(std::string("cannot read ") + fileName);
  return names;
}

const serifane::FontList& items20k() {
  static const serifane::FontList items = [] {
    serifane::ItemCache cache;
    return serifane::buildFontItems(namesList("font-families-20k.txt"), cache);
  }();
  return items;
}

// A recent list of ten real families, as a designer who has used the tool for a while has.
const std::vector<std::string> kRecent{"思源宋体", "PingFang SC", "方正兰亭黑_GBK", "Helvetica Neue", "汉仪旗黑-55S",
                                       "Songti SC", "霞鹜文楷 GB", "SF Pro Display", "站酷快乐体", "Avenir Next"};

void BM_Filter20k(benchmark::State& state, const char* query) {
  const auto& items = items20k();
  std::size_t matches = 0;
  for (auto _ : state) {
    auto result = serifane::SerifaneEngine::filter(items, query, kRecent);
    matches = result.size();
    benchmark::DoNotOptimize(result.begin());
  }
  state.counters["matches"] = static_cast<double>(matches);
}
// With --benchmark_repetitions=N, "min" is the figure least disturbed by other work on the machine.
double fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

#define SERIFANE_FILTER_BENCHMARK(name, query) \
  BENCHMARK_CAPTURE(BM_Filter20k, name, query)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest)
SERIFANE_FILTER_BENCHMARK(chinese_fragment, "宋体");
SERIFANE_FILTER_BENCHMARK(pinyin, "siyuan");
SERIFANE_FILTER_BENCHMARK(initials, "fzlt");
SERIFANE_FILTER_BENCHMARK(latin_fragment, "display");
SERIFANE_FILTER_BENCHMARK(two_tokens, "sf display");
SERIFANE_FILTER_BENCHMARK(single_letter, "s");
SERIFANE_FILTER_BENCHMARK(no_match, "zzzq");
SERIFANE_FILTER_BENCHMARK(empty_query, "");

// Building a 3,000-family menu with an empty item cache and nothing learned from ICU. The text
// services themselves are set up once per process, before the first measurement.
void BM_BuildColdCache3k(benchmark::State& state) {
  const auto names = namesList("font-families.txt");
  serifane::warmUpSearch();
  for (auto _ : state) {
    serifane::HanSyllableMemo syllables;
    serifane::ItemCache cache(syllables);
    auto items = serifane::buildFontItems(names, cache);
    benchmark::DoNotOptimize(items.items().data());
  }
  state.counters["per_name_us"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(names.size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildColdCache3k)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building the same menu again: every item comes from the cache.
void BM_BuildWarmCache3k(benchmark::State& state) {
  const auto names = namesList("font-families.txt");
  serifane::ItemCache cache;
  serifane::buildFontItems(names, cache);
  for (auto _ : state) {
    auto items = serifane::buildFontItems(names, cache);
    benchmark::DoNotOptimize(items.items().data());
  }
}
BENCHMARK(BM_BuildWarmCache3k)->Unit(benchmark::kMillisecond)->UseRealTime();

// Heap bytes held per cached item for the 20,000-name list (cache and list together).
void BM_MemoryPerItem20k(benchmark::State& state) {
  const auto names = namesList("font-families-20k.txt");
  double bytesPerItem = 0;
  for (auto _ : state) {
    const auto before = mallinfo2().uordblks;
    {
      serifane::HanSyllableMemo syllables;
      serifane::ItemCache cache(syllables);
      auto items = serifane::buildFontItems(names, cache);
      bytesPerItem = static_cast<double>(mallinfo2().uordblks - before) / static_cast<double>(items.size());
      benchmark::DoNotOptimize(items.items().data());
    }
  }
  state.counters["bytes_per_item"] = bytesPerItem;
}
BENCHMARK(BM_MemoryPerItem20k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
