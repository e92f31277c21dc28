#include "search/font_index.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace serifane {

namespace {

// The four keys of an item, each once, without the empty ones.
struct DistinctKeys {
  std::array<std::string_view, 4> keys;
  std::size_t count = 0;
  std::size_t bytes = 0;

  explicit DistinctKeys(const FontItem& item, const DistinctKeys* except = nullptr) {
    for (const auto key : {item.compactName(), item.pinyin(), item.wordInitials(), item.camelInitials()}) {
      if (key.empty() || has(key) || (except != nullptr && except->has(key))) continue;
      keys[count++] = key;
      bytes += key.size() + 1;
    }
  }
  bool has(std::string_view key) const { return std::find(keys.begin(), keys.begin() + count, key) != keys.begin() + count; }
};

// Whether the text at `at` begins with the query. A plain loop: queries are a few bytes, too short
// to be worth a call of memcmp.
bool beginsWith(const char* at, std::string_view query) {
  std::size_t same = 0;
  while (same < query.size() && at[same] == query[same]) ++same;
  return same == query.size();
}

}  // namespace

FontIndex::FontIndex(const std::vector<FontItem>& items, const ListedOtherNames* otherNames, ScriptForms forms)
    : forms_(forms) {
  // 1. Lay out the distinct keys of every item, and apart the keys of other readings and of the
  // other script form.
  const bool variants = forms == ScriptForms::kEither;
  std::size_t bytes = 0, readingBytes = 0, readingRuns = 0, variantBytes = 0, variantRuns = 0;
  for (const auto& item : items) {
    bytes += DistinctKeys(item).bytes;
    readingBytes += item.endedOtherReadingKeys().size();
    readingRuns += item.endedOtherReadingKeys().empty() ? 0 : 1;
    if (const auto variant = item.scriptVariantKey(); !variant.empty()) {
      variantBytes += variant.size() + 1;
      ++variantRuns;
    }
  }
  keys_.reserve(items.size(), bytes);
  keyStarts_.reserve(items.size());
  readings_.reserve(readingRuns, readingBytes);
  if (variants) variants_.reserve(variantRuns, variantBytes);
  nameHashes_.reserve(items.size());
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    nameHashes_.push_back(item.canonicalNameHash());
    keys_.startRun();
    const DistinctKeys distinct(item);
    auto& starts = keyStarts_.emplace_back();
    for (std::size_t k = 0; k < distinct.count; ++k) {
      keys_.addKey(distinct.keys[k]);
      starts.lengths[k] = static_cast<std::uint8_t>(std::min<std::size_t>(distinct.keys[k].size(), kLongKey));
      starts.firstBytes[k] = distinct.keys[k][0];
    }
    if (const auto others = item.endedOtherReadingKeys(); !others.empty()) readings_.addEndedKeys(i, items.size(), others);
    if (const auto variant = item.scriptVariantKey(); variants && !variant.empty()) variants_.addKey(i, items.size(), variant);
  }
  keys_.finish();
  readings_.finish();
  variants_.finish();
  if (otherNames != nullptr && !otherNames->names.empty()) indexOtherNames(items, *otherNames);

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

std::uint32_t FontIndex::matchTierFromKeys(std::size_t item, std::string_view fullCompactQuery) const {
  std::uint32_t tier = 2;
  const auto keys = keys_.run(item);
  std::size_t start = 0;
  for (const auto known : keyStarts_[item].lengths) {
    if (known == 0) break;
    const std::size_t length = known < kLongKey ? known : keys.find(kKeyEnd, start) - start;
    if (length >= fullCompactQuery.size() && beginsWith(keys.data() + start, fullCompactQuery)) {
      if (length == fullCompactQuery.size()) return 0;
      tier = 1;
    }
    start += length + 1;
  }
  return tier;
}

void FontIndex::indexOtherNames(const std::vector<FontItem>& items, const ListedOtherNames& otherNames) {
  names_.reserve(otherNames.names.size(), 0);
  nameItems_.reserve(otherNames.names.size());
  firstNames_.reserve(items.size() + 1);
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    firstNames_.push_back(static_cast<std::uint32_t>(nameItems_.size()));
    const DistinctKeys own(items[i]);
    for (const auto& name : otherNames.of(i)) {
      names_.startRun();
      const DistinctKeys distinct(name, &own);
      for (std::size_t k = 0; k < distinct.count; ++k) names_.addKey(distinct.keys[k]);
      nameItems_.push_back(i);
    }
  }
  firstNames_.push_back(static_cast<std::uint32_t>(nameItems_.size()));
  names_.finish();
}

std::uint32_t FontIndex::otherNameContaining(std::size_t item, std::string_view needle) const {
  if (item + 1 >= firstNames_.size()) return kNoName;
  for (auto name = firstNames_[item]; name < firstNames_[item + 1]; ++name) {
    if (names_.runContains(name, needle)) return name;
  }
  return kNoName;
}

}  // namespace serifane
