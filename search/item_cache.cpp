#include "search/item_cache.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <unordered_set>

namespace serifane {

namespace {

// Runs work(i) for every i below count, spread over the cores when there is enough of it.
template <typename Work>
void parallelFor(std::size_t count, Work work) {
  constexpr std::size_t kMinimumPerThread = 16;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min(cores, std::max<std::size_t>(1, count / kMinimumPerThread));
  auto runChunk = [&](std::size_t chunk) {
    for (std::size_t i = chunk * count / threads; i < (chunk + 1) * count / threads; ++i) work(i);
  };
  std::vector<std::thread> helpers;
  for (std::size_t chunk = 1; chunk < threads; ++chunk) helpers.emplace_back(runChunk, chunk);
  runChunk(0);
  for (auto& helper : helpers) helper.join();
}

struct Pending {
  const std::string* name;
  bool fast = false;
};

// Fills the syllable memo with every ideograph the fast-path names need.
void learnSyllables(std::vector<Pending>& pending, HanSyllables& syllables) {
  std::vector<char32_t> missing;
  std::unordered_set<char32_t> queued;
  for (auto& entry : pending) {
    const auto needed = FastTransliteration::missingSyllables(*entry.name, syllables);
    entry.fast = needed.has_value();
    if (!needed) continue;
    for (char32_t ideograph : *needed) {
      if (queued.insert(ideograph).second) missing.push_back(ideograph);
    }
  }
  std::vector<std::string> learned(missing.size());
  parallelFor(missing.size(), [&](std::size_t i) { learned[i] = FastTransliteration::syllableOf(missing[i]); });
  for (std::size_t i = 0; i < missing.size(); ++i) syllables.emplace(missing[i], std::move(learned[i]));
}

}  // namespace

const FontItem* ItemCache::find(std::string_view name) const {
  const auto found = items_.find(canonicalFamilyName(name));
  return found == items_.end() ? nullptr : &found->second;
}

FontList buildFontItems(const std::vector<std::string>& names, ItemCache& cache) {
  // 1. The distinct names, in menu order; those the cache lacks are built below.
  // The keys never move (the vector is sized once), so the seen set can refer to them.
  std::vector<std::string> keys;
  std::vector<Pending> pending;
  std::unordered_set<std::string_view> seen;
  keys.reserve(names.size());
  seen.reserve(names.size());
  for (const auto& name : names) {
    keys.push_back(canonicalFamilyName(name));
    if (!seen.insert(keys.back()).second) {
      keys.pop_back();
      continue;
    }
    if (!cache.items_.contains(keys.back())) pending.push_back({&name});
  }

  // 2. Build the missing items, fast path where it applies, into one shared block.
  learnSyllables(pending, cache.syllables_);
  auto block = std::make_shared<std::vector<FontItemData>>(pending.size());
  const auto& syllables = cache.syllables_;
  parallelFor(pending.size(), [&](std::size_t i) {
    const auto& name = *pending[i].name;
    auto base = pending[i].fast ? FastTransliteration::base(name, syllables) : std::nullopt;
    (*block)[i] = makeFontItemData(name, base ? *base : transliterationBase(name));
  });
  for (auto& data : *block) {
    // Every item of the block shares its lifetime, and copying items touches one counter.
    FontItem item(std::shared_ptr<const FontItemData>(block, &data));
    cache.items_.emplace(item.canonicalName(), item);
  }

  // 3. Collect and order.
  std::vector<FontItem> items;
  items.reserve(keys.size());
  for (const auto& key : keys) items.push_back(cache.items_.at(key));
  std::stable_sort(items.begin(), items.end(), nameOrderedBefore);
  return FontList(std::move(items));
}

}  // namespace serifane
