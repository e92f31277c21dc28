// Speed and memory of the search core over the test data's names lists: ranking on every keystroke
// over 20,000 families, without and with other names of families, query by query and while
// typing; building the items of a 3,000-family menu and the keys of other names, and the memory
// they hold.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "search/family_names.h"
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

// Other names for every `every`-th family, `perFamily` each, taken from families far away in the
// list: the realistic mix of names, Chinese, Latin, Japanese and Korean, spread over the list.
serifane::FamilyNames borrowedOtherNames(const std::vector<std::string>& names, std::size_t every, std::size_t perFamily) {
  constexpr std::size_t kStrides[] = {7, 13, 29};
  serifane::FamilyNames otherNames;
  for (std::size_t i = 0; i < names.size(); i += every) {
    for (std::size_t n = 0; n < perFamily && n < std::size(kStrides); ++n) {
      otherNames.add(names[i], names[(i * kStrides[n] + 101 + 877 * n) % names.size()]);
    }
  }
  return otherNames;
}

enum class OtherNames { none, fifthWithTwo };

const serifane::FontList& items20k(OtherNames otherNames) {
  static const auto names = namesList("font-families-20k.txt");
  static const serifane::FontList plain = [] {
    serifane::ItemCache cache;
    return serifane::buildFontItems(names, cache);
  }();
  static const serifane::FontList named = [] {
    serifane::ItemCache cache;
    return serifane::buildFontItems(names, cache, borrowedOtherNames(names, 5, 2));
  }();
  return otherNames == OtherNames::none ? plain : named;
}

// A recent list of ten real families, as a designer who has used the tool for a while has.
const std::vector<std::string> kRecent{"思源宋体", "PingFang SC", "方正兰亭黑_GBK", "Helvetica Neue", "汉仪旗黑-55S",
                                       "Songti SC", "霞鹜文楷 GB", "SF Pro Display", "站酷快乐体", "Avenir Next"};

void BM_Filter20k(benchmark::State& state, const char* query, OtherNames otherNames) {
  const auto& items = items20k(otherNames);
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

// Each query over the list without other names and with two other names for a fifth of the
// families.
#define SERIFANE_FILTER_BENCHMARK(name, query)                                      \
  BENCHMARK_CAPTURE(BM_Filter20k, name, query, OtherNames::none)                    \
      ->Unit(benchmark::kMicrosecond)                                               \
      ->ComputeStatistics("min", fastest);                                          \
  BENCHMARK_CAPTURE(BM_Filter20k, name##_with_names, query, OtherNames::fifthWithTwo) \
      ->Unit(benchmark::kMicrosecond)                                               \
      ->ComputeStatistics("min", fastest)
SERIFANE_FILTER_BENCHMARK(chinese_fragment, "宋体");
SERIFANE_FILTER_BENCHMARK(traditional_fragment, "黑體");
SERIFANE_FILTER_BENCHMARK(pinyin, "siyuan");
SERIFANE_FILTER_BENCHMARK(initials, "fzlt");
SERIFANE_FILTER_BENCHMARK(latin_fragment, "display");
SERIFANE_FILTER_BENCHMARK(two_tokens, "sf display");
SERIFANE_FILTER_BENCHMARK(single_letter, "s");
SERIFANE_FILTER_BENCHMARK(no_match, "zzzq");
SERIFANE_FILTER_BENCHMARK(empty_query, "");
// The slowest shapes: several pieces, one pinyin syllable, a long pinyin, two Latin words.
SERIFANE_FILTER_BENCHMARK(three_tokens, "han sans sc");
SERIFANE_FILTER_BENCHMARK(one_syllable, "hei");
SERIFANE_FILTER_BENCHMARK(long_pinyin, "songti");
SERIFANE_FILTER_BENCHMARK(two_latin_words, "source sans");

// Typing: every beginning of a few queries in turn, as the keystrokes of a user filter them, so
// that no query is filtered twice in a row (the processor cannot learn one query's branches). The
// time is per keystroke.
void BM_Type20k(benchmark::State& state, OtherNames otherNames) {
  const auto& items = items20k(otherNames);
  std::vector<std::string> keystrokes;
  for (const std::string typed : {"songti", "han sans sc", "source sans", "hei", "siyuan", "fzlt"}) {
    for (std::size_t length = 1; length <= typed.size(); ++length) keystrokes.push_back(typed.substr(0, length));
  }
  for (auto _ : state) {
    for (const auto& query : keystrokes) {
      auto result = serifane::SerifaneEngine::filter(items, query, kRecent);
      benchmark::DoNotOptimize(result.begin());
    }
  }
  state.counters["per_keystroke_us"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(keystrokes.size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_Type20k, typing, OtherNames::none)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Type20k, typing_with_names, OtherNames::fifthWithTwo)->Unit(benchmark::kMillisecond);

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

// The keys of the other names of a 3,000-family menu, two names each, with the items of the titles
// already in the cache, as when a search opens after the names were learned: what the names cost
// beside the keys of the titles above. The names are those of other families of the list.
void BM_BuildOtherNames3k(benchmark::State& state) {
  const auto names = namesList("font-families.txt");
  const auto otherNames = borrowedOtherNames(names, 1, 2);
  serifane::warmUpSearch();
  for (auto _ : state) {
    state.PauseTiming();
    serifane::HanSyllableMemo syllables;
    serifane::ItemCache cache(syllables);
    serifane::buildFontItems(names, cache);
    state.ResumeTiming();
    auto items = serifane::buildFontItems(names, cache, otherNames);
    benchmark::DoNotOptimize(items.items().data());
  }
  state.counters["per_family_us"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(names.size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildOtherNames3k)->Unit(benchmark::kMillisecond)->UseRealTime();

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
double heapOfList(const std::vector<std::string>& names, const serifane::FamilyNames& otherNames = {}) {
  const auto before = heapInUse();
  serifane::HanSyllableMemo syllables;
  serifane::ItemCache cache(syllables);
  const auto items = serifane::buildFontItems(names, cache, otherNames);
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

// The same for the 20,000-name list with two other names for a fifth of the families: what each
// other name costs.
void BM_MemoryPerOtherName(benchmark::State& state) {
  const auto large = namesList("font-families-20k.txt");
  const auto otherNames = borrowedOtherNames(large, 5, 2);
  std::size_t count = 0;
  for (const auto& name : large) count += otherNames.of(name).size();
  serifane::warmUpSearch();
  heapOfList(namesList("font-families.txt"));
  double plainHeap = 0, namedHeap = 0;
  for (auto _ : state) {
    plainHeap = heapOfList(large);
    namedHeap = heapOfList(large, otherNames);
  }
  state.counters["bytes_per_other_name"] = (namedHeap - plainHeap) / static_cast<double>(count);
}
BENCHMARK(BM_MemoryPerOtherName)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
