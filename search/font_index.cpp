#include "search/font_index.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace serifane {

namespace {

constexpr char kSeparator = '\xFF';

}  // namespace

FontIndex::FontIndex(const std::vector<FontItem>& items) {
  // 1. Lay out the distinct keys of every item.
  firstKeys_.reserve(items.size() + 1);
  keyStarts_.reserve(items.size() * 3 + 1);
  nameHashes_.reserve(items.size());
  for (const auto& item : items) {
    firstKeys_.push_back(keyStarts_.size());
    nameHashes_.push_back(item.canonicalNameHash());
    const std::string* keys[] = {&item.compactName(), &item.pinyin(), &item.wordInitials(), &item.camelInitials()};
    for (std::size_t i = 0; i < 4; ++i) {
      if (keys[i]->empty() || std::find_if(keys, keys + i, [&](auto* k) { return *k == *keys[i]; }) != keys + i) {
        continue;
      }
      keyStarts_.push_back(keys_.size());
      keys_ += *keys[i];
      keys_.push_back(kSeparator);
    }
  }
  firstKeys_.push_back(keyStarts_.size());
  keyStarts_.push_back(keys_.size());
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

std::size_t FontIndex::rarestByte(std::string_view needle) const {
  std::size_t rare = 0;
  for (std::size_t i = 1; i < needle.size(); ++i) {
    if (byteCounts_[static_cast<unsigned char>(needle[i])] < byteCounts_[static_cast<unsigned char>(needle[rare])]) {
      rare = i;
    }
  }
  return rare;
}

std::size_t FontIndex::rarity(std::string_view needle) const {
  return needle.empty() ? keys_.size() : byteCounts_[static_cast<unsigned char>(needle[rarestByte(needle)])];
}

bool FontIndex::itemContains(std::size_t item, std::string_view needle) const {
  const std::string_view keys(keys_.data() + itemStart(item), itemStart(item + 1) - itemStart(item));
  return keys.find(needle) != std::string_view::npos;
}

std::uint32_t FontIndex::matchTier(std::size_t item, std::string_view fullCompactQuery) const {
  std::uint32_t tier = 2;
  for (std::size_t key = firstKeys_[item]; key < firstKeys_[item + 1]; ++key) {
    const char* text = keys_.data() + keyStarts_[key];
    const std::size_t length = keyStarts_[key + 1] - keyStarts_[key] - 1;
    if (length < fullCompactQuery.size() || text[0] != fullCompactQuery[0] ||
        std::memcmp(text, fullCompactQuery.data(), fullCompactQuery.size()) != 0) {
      continue;
    }
    if (length == fullCompactQuery.size()) return 0;
    tier = 1;
  }
  return tier;
}

}  // namespace serifane
