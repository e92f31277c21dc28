#include "search/item_cache.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "search/other_readings.h"
#include "search/parallel_for.h"
#include "search/transliteration.h"

namespace serifane {

namespace {

struct Pending {
  const std::string* name;
  bool fast = false;
};

// The ideographs whose syllables the names need and `known` lacks, each once: those of the
// fast-path names, and those of every name with other readings, which are found in its base by
// their syllables. Marks which names take the fast path.
std::vector<char32_t> missingSyllables(std::vector<Pending>& pending, const SyllableSource& known) {
  std::vector<char32_t> missing;
  std::unordered_set<char32_t> queued;
  for (auto& entry : pending) {
    auto needed = FastTransliteration::missingSyllables(*entry.name, known);
    entry.fast = needed.has_value();
    if (!needed && hasOtherReadings(*entry.name)) needed = known.missingIn(*entry.name);
    if (!needed) continue;
    for (char32_t ideograph : *needed) {
      if (queued.insert(ideograph).second) missing.push_back(ideograph);
    }
  }
  return missing;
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

  // 2. Build the missing items into one shared block. First the syllables the fast-path names
  // need and the memo lacks; then every item, the names taking the plain path at the front: ICU
  // runs one transform at a time, so this thread works through those while the others build the
  // fast-path names from the back.
  auto& memo = *cache.syllables_;
  const auto* table = cache.table_;
  memo.learn(memo.read([&](const HanSyllables& learned) { return missingSyllables(pending, {table, &learned}); }));
  std::vector<std::size_t> order;
  order.reserve(pending.size());
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (!pending[i].fast) order.push_back(i);
  }
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (pending[i].fast) order.push_back(i);
  }
  auto block = std::make_shared<std::vector<FontItemData>>(pending.size());
  memo.read([&](const HanSyllables& learned) {
    const SyllableSource known{table, &learned};
    parallelFor(order.size(), [&](std::size_t task) {
      const auto& entry = pending[order[task]];
      auto base = entry.fast ? FastTransliteration::base(*entry.name, known) : std::nullopt;
      (*block)[order[task]] = makeFontItemData(*entry.name, base ? *base : transliterationBase(*entry.name), known);
    });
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
