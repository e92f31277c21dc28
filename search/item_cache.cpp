#include "search/item_cache.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <unordered_set>

#include "search/other_readings.h"
#include "search/parallel_for.h"
#include "search/transliteration.h"

namespace serifane {

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFF;

// The items of one build: their data, and the storage of their texts, one per thread.
struct ItemBlock {
  std::vector<FontItemData> items;
  std::vector<TextStorage> storages;
};

struct Pending {
  std::string_view name;
  bool fast = false;
};

// The distinct canonical names of one menu, to skip repeats: open addressing, at most half full.
class DistinctNames final {
 public:
  explicit DistinctNames(std::size_t capacity) : slots_(std::bit_ceil(std::max<std::size_t>(capacity * 2, 2)), kNone) {
    names_.reserve(capacity);
  }

  // Which of the distinct names met so far this is, counting from 0; a new one is remembered.
  std::uint32_t insert(std::string_view canonical, std::uint64_t hash) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      if (slots_[slot] == kNone) {
        slots_[slot] = static_cast<std::uint32_t>(names_.size());
        names_.push_back(canonical);
        return slots_[slot];
      }
      if (names_[slots_[slot]] == canonical) return slots_[slot];
    }
  }
  std::size_t size() const { return names_.size(); }

 private:
  std::vector<std::uint32_t> slots_;
  std::vector<std::string_view> names_;
};

// The ideographs whose syllables the names need and `known` lacks, each once: those of the
// fast-path names, and those of every name with other readings, which are found in its base by
// their syllables. Marks which names take the fast path.
std::vector<char32_t> missingSyllables(std::vector<Pending>& pending, const SyllableSource& known, KeyedName keyed) {
  std::vector<char32_t> missing;
  std::unordered_set<char32_t> queued;
  for (auto& entry : pending) {
    auto needed = FastTransliteration::missingSyllables(entry.name, known);
    entry.fast = needed.has_value();
    if (!needed && keyed == KeyedName::kMenuTitle && hasOtherReadings(entry.name)) needed = known.missingIn(entry.name);
    if (!needed) continue;
    for (char32_t ideograph : *needed) {
      if (queued.insert(ideograph).second) missing.push_back(ideograph);
    }
  }
  return missing;
}

// The items of the pending names, built over the cores into one block, in the order of `pending`.
std::vector<FontItem> buildItems(std::vector<Pending>& pending, KeyedName keyed, HanSyllableMemo& memo,
                                 const HanSyllableTable* table) {
  // First the syllables the names need and neither the table nor the memo has; then every item,
  // the names taking the plain path at the front: this thread alone works through those, while
  // the others build the fast-path names from the back.
  memo.learn(memo.read([&](const HanSyllables& learned) { return missingSyllables(pending, {table, &learned}, keyed); }));
  std::vector<std::uint32_t> order;
  order.reserve(pending.size());
  for (std::uint32_t i = 0; i < pending.size(); ++i) {
    if (!pending[i].fast) order.push_back(i);
  }
  const auto plain = order.size();
  for (std::uint32_t i = 0; i < pending.size(); ++i) {
    if (pending[i].fast) order.push_back(i);
  }
  auto block = std::make_shared<ItemBlock>();
  block->items.resize(pending.size());
  block->storages = std::vector<TextStorage>(parallelThreadCount());
  // Room for the texts of a worker's share of typical names; what is left over is given back below.
  constexpr std::size_t kTypicalText = 96;
  for (auto& storage : block->storages) storage.reserve((pending.size() / block->storages.size() + 8) * kTypicalText);
  std::vector<std::size_t> starts(pending.size());
  std::vector<std::uint16_t> workers(pending.size());
  memo.read([&](const HanSyllables& learned) {
    const SyllableSource known{table, &learned};
    parallelFor(order.size(), [&](std::size_t task, std::size_t worker) {
      const auto i = order[task];
      const auto name = pending[i].name;
      auto& storage = block->storages[worker];
      auto base = pending[i].fast ? FastTransliteration::base(name, known) : FastTransliteration::markedBase(name, known);
      const auto start =
          appendFontItemData(name, base ? *base : transliterationBase(name), known, block->items[i], storage, keyed);
      starts[i] = start;
      workers[i] = static_cast<std::uint16_t>(worker);
    }, plain);
  });
  // The storages move no more: point the items at their texts.
  for (auto& storage : block->storages) storage.shrinkToFit();
  std::vector<FontItem> items;
  items.reserve(pending.size());
  for (std::size_t i = 0; i < pending.size(); ++i) {
    auto& data = block->items[i];
    data.text = block->storages[workers[i]].data() + starts[i];
    // Every item of the block shares its lifetime, and copying items touches one counter.
    items.emplace_back(std::shared_ptr<const FontItemData>(block, &data));
  }
  return items;
}

// What a list's names are in a table of the cache: the index of each distinct name (canonically
// equivalent names are one), in the order they first come, and for each name which of them it is.
struct KeyedNames {
  std::vector<std::uint32_t> distinct;
  std::vector<std::uint32_t> positions;
};

// Looks the names up in `table`, building the items it lacks and adding them.
template <typename Names>
KeyedNames keyedNames(const Names& names, ItemCache::Table& table, KeyedName keyed, HanSyllableMemo& memo,
                      const HanSyllableTable* syllableTable) {
  KeyedNames result;
  result.positions.reserve(names.size());
  // The names the table lacks, and where they stand in `distinct`.
  std::vector<Pending> pending;
  std::vector<std::uint32_t> pendingAt;
  {
    std::deque<std::string> canonicalForms;
    DistinctNames seen(names.size());
    for (const std::string_view name : names) {
      auto form = canonicalFormIfDifferent(name);
      const std::string_view canonical = form ? std::string_view(canonicalForms.emplace_back(std::move(*form))) : name;
      const auto hash = canonicalNameHash(canonical);
      const auto known = seen.size();
      const auto position = seen.insert(canonical, hash);
      result.positions.push_back(position);
      if (position < known) continue;
      const auto index = table.indexOf(canonical, hash);
      if (index == ItemCache::kEmpty) {
        pendingAt.push_back(static_cast<std::uint32_t>(result.distinct.size()));
        pending.push_back({name});
      }
      result.distinct.push_back(index);
    }
  }
  if (!pending.empty()) {
    const auto first = static_cast<std::uint32_t>(table.size());
    for (auto& item : buildItems(pending, keyed, memo, syllableTable)) table.add(std::move(item));
    for (std::uint32_t i = 0; i < pendingAt.size(); ++i) result.distinct[pendingAt[i]] = first + i;
  }
  return result;
}

}  // namespace

std::uint32_t ItemCache::Table::indexOf(std::string_view canonicalName, std::uint64_t hash) const {
  if (slots_.empty()) return kEmpty;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const auto index = slots_[slot];
    if (index == kEmpty) return kEmpty;
    const auto& item = items_[index];
    if (item.canonicalNameHash() == hash && item.canonicalName() == canonicalName) return index;
  }
}

void ItemCache::Table::add(FontItem item) {
  if ((items_.size() + 1) * 2 > slots_.size()) {
    slots_.assign(std::bit_ceil(std::max<std::size_t>((items_.size() + 1) * 2, 16)), kEmpty);
    for (std::uint32_t index = 0; index < items_.size(); ++index) {
      const std::size_t mask = slots_.size() - 1;
      std::size_t slot = items_[index].canonicalNameHash() & mask;
      while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
      slots_[slot] = index;
    }
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = item.canonicalNameHash() & mask;
  while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
  slots_[slot] = static_cast<std::uint32_t>(items_.size());
  items_.push_back(std::move(item));
}

const FontItem* ItemCache::find(std::string_view name) const {
  const auto canonical = canonicalFamilyName(name);
  const auto index = titles_.indexOf(canonical, canonicalNameHash(canonical));
  return index == kEmpty ? nullptr : &titles_[index];
}

FontList buildFontItems(const std::vector<std::string>& names, ItemCache& cache, const FamilyNames& otherNames,
                        ScriptForms forms) {
  // 1. The items of the distinct names, from the cache or built, in name order.
  const auto titles = keyedNames(names, cache.titles_, KeyedName::kMenuTitle, *cache.syllables_, cache.table_);
  std::vector<FontItem> items;
  items.reserve(titles.distinct.size());
  for (const auto index : titles.distinct) items.push_back(cache.titles_[index]);
  std::stable_sort(items.begin(), items.end(), nameOrderedBefore);
  if (otherNames.empty()) return FontList(std::move(items), forms);

  // 2. The keys of the other names of the listed families, the same way.
  std::vector<std::string_view> listedNames;
  ListedOtherNames listed;
  listed.firsts.reserve(items.size() + 1);
  for (const auto& item : items) {
    listed.firsts.push_back(static_cast<std::uint32_t>(listedNames.size()));
    for (const auto& name : otherNames.of(item.canonicalName())) listedNames.push_back(name);
  }
  listed.firsts.push_back(static_cast<std::uint32_t>(listedNames.size()));
  if (listedNames.empty()) return FontList(std::move(items), forms);
  const auto keyed = keyedNames(listedNames, cache.otherNames_, KeyedName::kOtherName, *cache.syllables_, cache.table_);
  listed.names.reserve(listedNames.size());
  for (const auto position : keyed.positions) listed.names.push_back(cache.otherNames_[keyed.distinct[position]]);
  return FontList(std::move(items), std::move(listed), forms);
}

}  // namespace serifane
