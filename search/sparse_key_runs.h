#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "search/key_runs.h"

namespace serifane {

// Keys that only some items of a list have, beyond their own (those other readings give, those
// of the other script form): one run of keys per such item, laid out as key_runs.h does, with
// the item of each run, and the run of an item found either by an index as long as the list,
// for keys that are checked for many items, or by a search among the runs' items, for keys
// checked for a few, so that an item without such keys costs nothing.
class SparseKeyRuns final {
 public:
  enum class RunOfItem : std::uint8_t { kIndexed, kSearched };
  explicit SparseKeyRuns(RunOfItem runOfItem) : runOfItem_(runOfItem) {}

  void reserve(std::size_t runs, std::size_t bytes) {
    runs_.reserve(runs, bytes);
    items_.reserve(runs);
  }
  // Adds the run of item `item` of a list of `listSize` items, with one key, or with keys each
  // already followed by kKeyEnd. Items are added in ascending order, each once.
  void addKey(std::uint32_t item, std::size_t listSize, std::string_view key) {
    startRunOf(item, listSize);
    runs_.addKey(key);
  }
  void addEndedKeys(std::uint32_t item, std::size_t listSize, std::string_view endedKeys) {
    startRunOf(item, listSize);
    runs_.addEndedKeys(endedKeys);
  }
  void finish() { runs_.finish(); }

  bool empty() const { return items_.empty(); }
  // visit(item) for every item that has `needle` (compact, non-empty) in one of these keys, in
  // list order; items for which wanted(item) is false are left out, their keys not searched.
  template <typename Visit, typename Wanted>
  void forEachItemContaining(std::string_view needle, Visit visit, Wanted wanted) const {
    runs_.forEachRunContaining(
        needle, [&](std::size_t run) { visit(items_[run]); }, [&](std::size_t run) { return wanted(items_[run]); });
  }
  bool contains(std::size_t item, std::string_view needle) const {
    const auto run = runOf(item);
    return run != kNoRun && runs_.runContains(run, needle);
  }
  double rarity(std::string_view needle) const { return runs_.rarity(needle); }

 private:
  static constexpr std::uint32_t kNoRun = 0xFFFFFFFF;

  void startRunOf(std::uint32_t item, std::size_t listSize) {
    runs_.startRun();
    if (runOfItem_ == RunOfItem::kIndexed) {
      runOf_.resize(listSize, kNoRun);
      runOf_[item] = static_cast<std::uint32_t>(items_.size());
    }
    items_.push_back(item);
  }
  std::uint32_t runOf(std::size_t item) const {
    if (runOfItem_ == RunOfItem::kIndexed) return item < runOf_.size() ? runOf_[item] : kNoRun;
    const auto found = std::lower_bound(items_.begin(), items_.end(), item);
    return found != items_.end() && *found == item ? static_cast<std::uint32_t>(found - items_.begin()) : kNoRun;
  }

  KeyRuns runs_;
  RunOfItem runOfItem_;
  // The item of each run, ascending; indexed, the run of each item, kNoRun when it has none
  // (empty until an item has one).
  std::vector<std::uint32_t> items_;
  std::vector<std::uint32_t> runOf_;
};

}  // namespace serifane
