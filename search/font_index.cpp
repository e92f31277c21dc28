#include "search/font_index.h"

#include <algorithm>
#include <numeric>

namespace serifane {

namespace {

constexpr char kSeparator = '\xFF';

}  // namespace

FontIndex::FontIndex(const std::vector<FontItem>& items) {
  // 1. Lay out the distinct keys of every item.
  starts_.reserve(items.size() + 1);
  nameHashes_.reserve(items.size());
  for (const auto& item : items) {
    starts_.push_back(keys_.size());
    nameHashes_.push_back(item.canonicalNameHash());
    const std::string* keys[] = {&item.compactName(), &item.pinyin(), &item.wordInitials(), &item.camelInitials()};
    for (std::size_t i = 0; i < 4; ++i) {
      if (keys[i]->empty() || std::find_if(keys, keys + i, [&](auto* k) { return *k == *keys[i]; }) != keys + i) {
        continue;
      }
      keys_ += *keys[i];
      keys_.push_back(kSeparator);
    }
  }
  starts_.push_back(keys_.size());
  for (unsigned char byte : keys_) ++byteCounts_[byte];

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
  std::string_view keys(keys_.data() + starts_[item], starts_[item + 1] - starts_[item]);
  while (!keys.empty()) {
    const auto separator = keys.find(kSeparator);
    const auto key = keys.substr(0, separator);
    if (key == fullCompactQuery) return 0;
    if (key.starts_with(fullCompactQuery)) tier = 1;
    keys.remove_prefix(separator + 1);
  }
  return tier;
}

}  // namespace serifane
