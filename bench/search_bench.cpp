// Speed and memory of the search core over the shared names lists: ranking on every keystroke
// over 20,000 families, building the items of a 3,000-family menu, and the memory they hold.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "search/han_syllable_memo.h"
#include "search/han_syllable_table.h"
#include "search/icu_stamp.h"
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

// Building a 3,000-family menu with an empty item cache and nothing learned from ICU: with the
// syllable table built in, and without it (as with another ICU at run time, every syllable from
// the transform). The text services themselves are set up once per process, before the first
// measurement.
void BM_BuildColdCache3k(benchmark::State& state, bool withTable) {
  const auto names = namesList("font-families.txt");
  serifane::warmUpSearch();
  for (auto _ : state) {
    serifane::HanSyllableMemo syllables;
    serifane::ItemCache cache(syllables, withTable ? serifane::HanSyllableTable::builtIn() : nullptr);
    auto items = serifane::buildFontItems(names, cache);
    benchmark::DoNotOptimize(items.items().data());
  }
  state.counters["per_name_us"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(names.size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_BuildColdCache3k, table, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BuildColdCache3k, without_table, false)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// Checking at first use that the syllable table holds for the running ICU.
void BM_IcuStamp(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(serifane::runningIcuStamp());
}
BENCHMARK(BM_IcuStamp)->Unit(benchmark::kMicrosecond);

double heapInUse() {
  const auto info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// The heap an item cache and the list built with it hold, both still alive.
double heapOfList(const std::vector<std::string>& names) {
  const auto before = heapInUse();
  serifane::HanSyllableMemo syllables;
  serifane::ItemCache cache(syllables);
  const auto items = serifane::buildFontItems(names, cache);
  return heapInUse() - before;
}

// Heap bytes the item cache and the list hold per name: for the 20,000-name list, and per extra
// name from the 3,000-name list to it, what each further name costs. The text services are set
// up first, and a first list is built and dropped, so that what all lists share is not counted.
void BM_MemoryPerName(benchmark::State& state) {
  const auto small = namesList("font-families.txt");
  const auto large = namesList("font-families-20k.txt");
  serifane::warmUpSearch();
  heapOfList(small);
  double smallHeap = 0, largeHeap = 0;
  for (auto _ : state) {
    smallHeap = heapOfList(small);
    largeHeap = heapOfList(large);
  }
  state.counters["bytes_per_name_20k"] = largeHeap / static_cast<double>(large.size());
  state.counters["marginal_bytes_per_name"] = (largeHeap - smallHeap) / static_cast<double>(large.size() - small.size());
}
BENCHMARK(BM_MemoryPerName)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
