#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "search/font_item.h"
#include "search/key_runs.h"
#include "search/listed_other_names.h"
#include "search/sparse_key_runs.h"

namespace serifane {

// Whether a family is found in either script form (see script_variants.h), as the search finds
// it, or only as its name is written: what the search finds without the other forms, to compare.
enum class ScriptForms : std::uint8_t { kEither, kAsWritten };

// What every keystroke scans of a font list: the distinct keys of each item, one run per item
// (see key_runs.h); apart from them, the keys of the items that other readings of their
// characters give more, the keys of the other names of their families, one run per name, and
// the keys of the items whose names differ in the other script form; and the name order of the
// items, as a rank per item.
class FontIndex final {
 public:
  FontIndex() = default;
  explicit FontIndex(const std::vector<FontItem>& items, const ListedOtherNames* otherNames = nullptr,
                     ScriptForms forms = ScriptForms::kEither);

  std::size_t size() const { return keys_.runs(); }

  // Calls visit(item) once for every item that has `needle` in one of its four keys, in list
  // order, leaving out the items for which wanted(item) is false: their keys are not searched.
  // The needle is compact and non-empty.
  template <typename Visit, typename Wanted = KeyRuns::EveryRun>
  void forEachItemContaining(std::string_view needle, Visit visit, Wanted wanted = {}) const {
    keys_.forEachRunContaining(needle, visit, wanted);
  }
  // Whether one of the item's four keys contains `needle` (compact, non-empty).
  bool itemContains(std::size_t item, std::string_view needle) const { return keys_.runContains(item, needle); }
  // About how many runs of keys hold `needle`, those of other readings, other names and the other
  // script form included: small for a needle that few items can hold.
  double rarity(std::string_view needle) const {
    return keys_.rarity(needle) + readings_.rarity(needle) + names_.rarity(needle) + variants_.rarity(needle);
  }
  // matchTier of the item, read from its keys. Most items have no key beginning with the query's
  // first byte: one test without branches tells, before any key is read.
  std::uint32_t matchTier(std::size_t item, std::string_view fullCompactQuery) const {
    const auto& starts = keyStarts_[item];
    const char first = fullCompactQuery[0];
    const int keysBeginningSo = (starts.firstBytes[0] == first) + (starts.firstBytes[1] == first) +
                                (starts.firstBytes[2] == first) + (starts.firstBytes[3] == first);
    return keysBeginningSo > 0 ? matchTierFromKeys(item, fullCompactQuery) : 2;
  }

  bool hasOtherReadings() const { return !readings_.empty(); }
  // The same over the keys other readings give: visit(item) for every item that has `needle` in
  // one of them. Items for which wanted(item) is false are left out, their keys not searched.
  template <typename Visit, typename Wanted>
  void forEachItemReadingContaining(std::string_view needle, Visit visit, Wanted wanted) const {
    readings_.forEachItemContaining(needle, visit, wanted);
  }
  bool readingsContain(std::size_t item, std::string_view needle) const { return readings_.contains(item, needle); }

  // Whether queries are looked for in the other script form too.
  bool findsOtherScript() const { return forms_ == ScriptForms::kEither; }
  bool hasScriptVariants() const { return !variants_.empty(); }
  // The same over the keys of the other script form (FontItem::scriptVariantKey).
  template <typename Visit, typename Wanted>
  void forEachItemVariantContaining(std::string_view needle, Visit visit, Wanted wanted) const {
    variants_.forEachItemContaining(needle, visit, wanted);
  }
  bool variantContains(std::size_t item, std::string_view needle) const { return variants_.contains(item, needle); }

  bool hasOtherNames() const { return !nameItems_.empty(); }
  // The same over the keys of other names: visit(item, name) for every other name that has
  // `needle` in one of its keys, in list order; name indexes ListedOtherNames::names.
  template <typename Visit, typename Wanted>
  void forEachOtherNameContaining(std::string_view needle, Visit visit, Wanted wanted) const {
    names_.forEachRunContaining(
        needle, [&](std::size_t name) { visit(nameItems_[name], name); },
        [&](std::size_t name) { return wanted(nameItems_[name]); });
  }
  // The first of the item's other names that has `needle` in one of its keys; kNoName when none.
  static constexpr std::uint32_t kNoName = 0xFFFFFFFF;
  std::uint32_t otherNameContaining(std::size_t item, std::string_view needle) const;

  std::uint64_t canonicalNameHash(std::size_t item) const { return nameHashes_[item]; }
  // Equal for names that compare equal; smaller for names that come first.
  std::uint32_t nameRank(std::size_t item) const { return nameRanks_[item]; }
  // Whether the items are in name order (ranks never decrease), as the list builder leaves them.
  bool inNameOrder() const { return inNameOrder_; }

 private:
  std::uint32_t matchTierFromKeys(std::size_t item, std::string_view fullCompactQuery) const;
  void indexOtherNames(const std::vector<FontItem>& items, const ListedOtherNames& otherNames);

  KeyRuns keys_;
  // The length and first byte of each of the item's keys, in order, for matchTier to find them at
  // once: length 0 after its last key, kLongKey for a key of that length or more.
  static constexpr std::uint8_t kLongKey = 255;
  struct KeyStarts {
    std::array<std::uint8_t, 4> lengths{};
    std::array<char, 4> firstBytes{};
  };
  std::vector<KeyStarts> keyStarts_;
  // Other readings are checked for every item a scan keeps while tokens are checked; the other
  // script form only for tokens of other than ASCII.
  SparseKeyRuns readings_{SparseKeyRuns::RunOfItem::kIndexed};
  SparseKeyRuns variants_{SparseKeyRuns::RunOfItem::kSearched};
  ScriptForms forms_ = ScriptForms::kEither;
  // One run per other name, without the keys the item has itself; the item of each, and the
  // first run of each item (one more than there are items), empty when there are no other names.
  KeyRuns names_;
  std::vector<std::uint32_t> nameItems_;
  std::vector<std::uint32_t> firstNames_;
  std::vector<std::uint32_t> nameRanks_;
  std::vector<std::uint64_t> nameHashes_;
  bool inNameOrder_ = true;
};

}  // namespace serifane
