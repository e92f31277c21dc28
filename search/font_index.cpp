#include "search/font_index.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace serifane {

FontIndex::FontIndex(const std::vector<FontItem>& items) {
  // 1. Lay out the distinct keys of every item, and apart the keys of other readings.
  nameHashes_.reserve(items.size());
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    nameHashes_.push_back(item.canonicalNameHash());
    keys_.startRun();
    const std::string_view keys[] = {item.compactName(), item.pinyin(), item.wordInitials(), item.camelInitials()};
    for (std::size_t k = 0; k < 4; ++k) {
      if (!keys[k].empty() && std::find(keys, keys + k, keys[k]) == keys + k) keys_.addKey(keys[k]);
    }
    if (const auto others = item.endedOtherReadingKeys(); !others.empty()) {
      readings_.startRun();
      readings_.addEndedKeys(others);
      readingItems_.push_back(i);
    }
  }
  keys_.finish();
  readings_.finish();

  // 2. Rank the names.
  nameRanks_.assign(items.size(), 0);
  for (std::size_t i = 1; i < items.size() && inNameOrder_; ++i) {
    inNameOrder_ = !nameOrderedBefore(items[i], items[i - 1]);
  }
  std::vector<std::uint32_t> order(items.size());
  std::iota(order.begin(), order.end(), 0);
  if (!inNameOrder_) {
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return nameOrderedBefore(items[a], items[b]); });
  }
  std::uint32_t rank = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && nameOrderedBefore(items[order[i - 1]], items[order[i]])) ++rank;
    nameRanks_[order[i]] = rank;
  }
}

std::uint32_t FontIndex::matchTier(std::size_t item, std::string_view fullCompactQuery) const {
  std::uint32_t tier = 2;
  const auto keys = keys_.run(item);
  for (std::size_t start = 0; start < keys.size();) {
    const auto end = keys.find(kKeyEnd, start);
    const auto length = end - start;
    if (length >= fullCompactQuery.size() && keys[start] == fullCompactQuery[0] &&
        std::memcmp(keys.data() + start, fullCompactQuery.data(), fullCompactQuery.size()) == 0) {
      if (length == fullCompactQuery.size()) return 0;
      tier = 1;
    }
    start = end + 1;
  }
  return tier;
}

bool FontIndex::readingsContain(std::size_t item, std::string_view needle) const {
  const auto found = std::lower_bound(readingItems_.begin(), readingItems_.end(), item);
  if (found == readingItems_.end() || *found != item) return false;
  return readings_.runContains(static_cast<std::size_t>(found - readingItems_.begin()), needle);
}

}  // namespace serifane
