#include "search/query_matches.h"

#include <algorithm>

#include "search/script_variants.h"
#include "search/utf8.h"

namespace serifane {

QueryMatches::QueryMatches(const FontIndex& index, const std::string& compactQuery, const std::vector<std::string>& tokens)
    : index_(index), compactQuery_(compactQuery), tokens_(tokens), keptBy_(index.size(), kNotKept) {
  foldedQuery_ = foldedForOtherScript(compactQuery);
  foldedTokens_.reserve(tokens.size());
  for (const auto& token : tokens) foldedTokens_.push_back(foldedForOtherScript(token));
  if (tokens.size() < 2) {
    keepByQuery();
  } else {
    keepByTokens();
  }
  putKeptInOrder();
}

std::optional<QueryMatches::Folded> QueryMatches::foldedForOtherScript(const std::string& needle) const {
  if (!index_.findsOtherScript() || utf8::isAscii(needle)) return std::nullopt;
  if (auto folded = scriptFoldedIfDifferent(needle)) return Folded{std::move(*folded), true};
  // Folded as it is: only the keys of the other script form can hold it where no own key does.
  if (!index_.hasScriptVariants()) return std::nullopt;
  return Folded{needle, false};
}

template <typename Visit, typename Wanted>
void QueryMatches::forEachItemInOtherScript(const Folded& needle, Visit visit, Wanted wanted) const {
  if (needle.changed) index_.forEachItemContaining(needle.text, visit, wanted);
  if (index_.hasScriptVariants()) index_.forEachItemVariantContaining(needle.text, visit, wanted);
}

bool QueryMatches::holdsInOtherScript(std::size_t item, const std::optional<Folded>& needle) const {
  if (!needle) return false;
  return (needle->changed && index_.itemContains(item, needle->text)) || index_.variantContains(item, needle->text);
}

void QueryMatches::keep(std::size_t item, KeptBy by) {
  auto& current = keptBy_[item];
  if (current == kNotKept) {
    if (!kept_.empty() && kept_.back() > item) ascendingFrom_.push_back(kept_.size());
    kept_.push_back(static_cast<std::uint32_t>(item));
    current = by;
  } else {
    current = std::min<std::uint8_t>(current, by);
  }
}

void QueryMatches::keepByQuery() {
  if (kept_.empty()) {
    // The first scan: it keeps each item once, in list order.
    index_.forEachItemContaining(compactQuery_, [&](std::size_t item) {
      keptBy_[item] = kOwnKeys;
      kept_.push_back(static_cast<std::uint32_t>(item));
    });
  } else {
    index_.forEachItemContaining(compactQuery_, [&](std::size_t item) { keep(item, kOwnKeys); });
  }
  // The keys of an item kept as well already cannot change how it is kept: they are not searched.
  auto keptWorseThan = [&](KeptBy by) {
    return [this, by](std::size_t item) { return keptBy_[item] == kNotKept || keptBy_[item] > by; };
  };
  if (index_.hasOtherReadings()) {
    index_.forEachItemReadingContaining(
        compactQuery_, [&](std::size_t item) { keep(item, kOtherReadings); }, keptWorseThan(kOtherReadings));
  }
  if (index_.hasOtherNames()) {
    index_.forEachOtherNameContaining(
        compactQuery_, [&](std::size_t item, std::size_t) { keep(item, kOtherNames); }, keptWorseThan(kOtherNames));
  }
  if (foldedQuery_) {
    forEachItemInOtherScript(*foldedQuery_, [&](std::size_t item) { keep(item, kOtherScript); }, keptWorseThan(kOtherScript));
  }
}

void QueryMatches::keepByTokens() {
  // An item that holds every token holds the most selective one somewhere: scan for it alone, in
  // every class of keys, and check the other tokens on the few items it leaves.
  const auto selective = std::min_element(tokens_.begin(), tokens_.end(), [&](const auto& a, const auto& b) {
    return index_.rarity(a) < index_.rarity(b);
  });
  auto check = [&](std::size_t item) {
    if (keptBy_[item] != kNotKept) return;
    if (const auto by = holdsEveryToken(item); by != kNotKept) keep(item, by);
  };
  auto notKept = [&](std::size_t item) { return keptBy_[item] == kNotKept; };
  index_.forEachItemContaining(*selective, check);
  if (index_.hasOtherReadings()) index_.forEachItemReadingContaining(*selective, check, notKept);
  if (index_.hasOtherNames()) {
    index_.forEachOtherNameContaining(*selective, [&](std::size_t item, std::size_t) { check(item); }, notKept);
  }
  if (const auto& folded = foldedTokens_[static_cast<std::size_t>(selective - tokens_.begin())]) {
    forEachItemInOtherScript(*folded, check, notKept);
  }
  // A key holding the compact query holds every token too, so the items it keeps are kept
  // already, unless compacting the whole text joined two tokens into something new (Hangul jamo
  // compose across a space): only then does the compact query need a scan of its own.
  std::string joined;
  for (const auto& token : tokens_) joined += token;
  if (joined != compactQuery_) keepByQuery();
}

QueryMatches::KeptBy QueryMatches::holdsEveryToken(std::size_t item) const {
  KeptBy by = kOwnKeys;
  for (std::size_t t = 0; t < tokens_.size(); ++t) {
    const auto& token = tokens_[t];
    if (index_.itemContains(item, token)) continue;
    if (index_.readingsContain(item, token)) {
      by = std::max(by, kOtherReadings);
    } else if (index_.otherNameContaining(item, token) != FontIndex::kNoName) {
      by = std::max(by, kOtherNames);
    } else if (holdsInOtherScript(item, foldedTokens_[t])) {
      by = kOtherScript;
    } else {
      return kNotKept;
    }
  }
  return by;
}

std::uint32_t QueryMatches::foundBy(std::size_t item) const {
  if (const auto name = index_.otherNameContaining(item, compactQuery_); name != FontIndex::kNoName) return name;
  const bool inOtherScript = keptBy(item) == kOtherScript;
  auto first = FontIndex::kNoName;
  for (std::size_t t = 0; t < tokens_.size(); ++t) {
    const auto& token = tokens_[t];
    if (index_.itemContains(item, token) || index_.readingsContain(item, token)) continue;
    if (inOtherScript && holdsInOtherScript(item, foldedTokens_[t])) continue;
    first = std::min(first, index_.otherNameContaining(item, token));
  }
  return first;
}

void QueryMatches::putKeptInOrder() {
  // Each scan keeps items in list order: merge what the scans kept.
  ascendingFrom_.push_back(kept_.size());
  for (std::size_t i = 0; i + 1 < ascendingFrom_.size(); ++i) {
    std::inplace_merge(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(ascendingFrom_[i]),
                       kept_.begin() + static_cast<std::ptrdiff_t>(ascendingFrom_[i + 1]));
  }
}

}  // namespace serifane
