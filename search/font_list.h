#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "search/font_index.h"
#include "search/font_item.h"
#include "search/listed_other_names.h"

namespace serifane {

// An ordered list of font items together with the index every keystroke scans. Built once per
// search; ranking it many times is then cheap. The items may come with the other names of their
// families, which find them too (see family_names.h), and are found in either script form
// unless told otherwise.
class FontList final {
 public:
  FontList() : FontList(std::vector<FontItem>{}) {}
  explicit FontList(std::vector<FontItem> items, ScriptForms forms = ScriptForms::kEither)
      : FontList(std::move(items), {}, forms) {}
  FontList(std::vector<FontItem> items, ListedOtherNames otherNames, ScriptForms forms = ScriptForms::kEither)
      : items_(std::make_shared<const std::vector<FontItem>>(std::move(items))),
        otherNames_(otherNames.names.empty() ? nullptr : std::make_shared<const ListedOtherNames>(std::move(otherNames))),
        index_(*items_, otherNames_.get(), forms) {}

  const std::vector<FontItem>& items() const { return *items_; }
  const FontIndex& index() const { return index_; }
  // The other names of item i, each as an item holding its keys; empty when it has none.
  std::span<const FontItem> otherNamesOf(std::size_t i) const {
    return otherNames_ ? otherNames_->of(i) : std::span<const FontItem>{};
  }

  std::size_t size() const { return items_->size(); }
  bool empty() const { return items_->empty(); }
  const FontItem& operator[](std::size_t i) const { return (*items_)[i]; }
  auto begin() const { return items_->begin(); }
  auto end() const { return items_->end(); }

 private:
  friend class RankedFonts;
  // Shared with the rankings made from the list, which stay valid after the list is replaced.
  std::shared_ptr<const std::vector<FontItem>> items_;
  // Null when no item has another name.
  std::shared_ptr<const ListedOtherNames> otherNames_;
  FontIndex index_;
};

// Some items of a font list, in ranked order: what a query shows. Cheap to make however many
// items it holds, since it refers to the list's items instead of copying them.
class RankedFonts final {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = FontItem;
    using difference_type = std::ptrdiff_t;
    using pointer = const FontItem*;
    using reference = const FontItem&;

    Iterator() = default;
    Iterator(const std::vector<FontItem>* items, const std::uint32_t* position) : items_(items), position_(position) {}
    reference operator*() const { return (*items_)[*position_]; }
    pointer operator->() const { return &**this; }
    Iterator& operator++() {
      ++position_;
      return *this;
    }
    Iterator operator++(int) {
      auto before = *this;
      ++position_;
      return before;
    }
    bool operator==(const Iterator& other) const { return position_ == other.position_; }

   private:
    const std::vector<FontItem>* items_ = nullptr;
    const std::uint32_t* position_ = nullptr;
  };

  RankedFonts() : items_(std::make_shared<const std::vector<FontItem>>()) {}
  // The items of `order`, the last of them found through other names: row firstFoundByName + k
  // through the other name foundBy[k] of the list (an index into ListedOtherNames::names), or
  // through none where that is FontIndex::kNoName.
  RankedFonts(const FontList& list, std::vector<std::uint32_t> order, std::vector<std::uint32_t> foundBy = {})
      : items_(list.items_),
        otherNames_(foundBy.empty() ? nullptr : list.otherNames_),
        order_(std::move(order)),
        foundBy_(std::move(foundBy)) {}

  std::size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  const FontItem& operator[](std::size_t i) const { return (*items_)[order_[i]]; }
  Iterator begin() const { return {items_.get(), order_.data()}; }
  Iterator end() const { return {items_.get(), order_.data() + order_.size()}; }

  // The other name through which row i was found; empty when the row was found by the family's
  // own title (its keys, other readings of its characters, or its other script form alone).
  std::string_view foundByName(std::size_t row) const {
    const std::size_t first = order_.size() - foundBy_.size();
    if (row < first || row >= order_.size() || foundBy_[row - first] == FontIndex::kNoName) return {};
    return otherNames_->names[foundBy_[row - first]].name();
  }

 private:
  std::shared_ptr<const std::vector<FontItem>> items_;
  std::shared_ptr<const ListedOtherNames> otherNames_;
  std::vector<std::uint32_t> order_;
  // For the last rows, those found through other names: which name found each.
  std::vector<std::uint32_t> foundBy_;
};

}  // namespace serifane
