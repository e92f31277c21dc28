#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "search/family_names.h"
#include "search/font_item.h"
#include "search/font_list.h"
#include "search/han_syllable_memo.h"

namespace serifane {

// The items built so far, by family name, kept by whoever builds font lists so that a name is
// transliterated once for the life of the cache; and apart from them, as apart as the lists keep
// them, the keys of the other names of families. It only grows.
class ItemCache final {
 public:
  // Syllables come from the built-in table, and what it lacks from the process-wide memo, unless
  // the cache is given others (no table: every syllable from ICU).
  explicit ItemCache(HanSyllableMemo& syllables = HanSyllableMemo::shared(),
                     const HanSyllableTable* table = HanSyllableTable::builtIn())
      : syllables_(&syllables), table_(table) {}

  // The item of a menu title.
  const FontItem* find(std::string_view name) const;
  // How many menu titles have items.
  std::size_t size() const { return titles_.size(); }
  // How many other names have keys.
  std::size_t otherNames() const { return otherNames_.size(); }

  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

  // Items by canonical (NFC) name.
  class Table final {
   public:
    // The index of the item with this canonical name and its hash; kEmpty when none.
    std::uint32_t indexOf(std::string_view canonicalName, std::uint64_t hash) const;
    void add(FontItem item);
    const FontItem& operator[](std::size_t index) const { return items_[index]; }
    std::size_t size() const { return items_.size(); }

   private:
    // Stays put as it grows, so that find's answers stay valid.
    std::deque<FontItem> items_;
    // Open addressing over items_ by canonical name hash, at most half full.
    std::vector<std::uint32_t> slots_;
  };

 private:
  friend FontList buildFontItems(const std::vector<std::string>& names, ItemCache& cache, const FamilyNames& otherNames,
                                 ScriptForms forms);

  Table titles_;
  Table otherNames_;
  HanSyllableMemo* syllables_;
  const HanSyllableTable* table_;
};

// The font list of a menu: one item per distinct name (canonically equivalent names are one),
// in name order, taken from the cache or built and added to it, with the other names `otherNames`
// gives the families, keyed once per name the same way; the families are found in either script
// form unless `forms` says otherwise. Building spreads over the cores; the items are the same as
// FontItem(name) gives.
FontList buildFontItems(const std::vector<std::string>& names, ItemCache& cache, const FamilyNames& otherNames = {},
                        ScriptForms forms = ScriptForms::kEither);

}  // namespace serifane
