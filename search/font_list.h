#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "search/font_index.h"
#include "search/font_item.h"

namespace serifane {

// An ordered list of font items together with the index every keystroke scans. Built once per
// search; ranking it many times is then cheap.
class FontList final {
 public:
  FontList() : FontList(std::vector<FontItem>{}) {}
  explicit FontList(std::vector<FontItem> items)
      : items_(std::make_shared<const std::vector<FontItem>>(std::move(items))), index_(*items_) {}

  const std::vector<FontItem>& items() const { return *items_; }
  const FontIndex& index() const { return index_; }

  std::size_t size() const { return items_->size(); }
  bool empty() const { return items_->empty(); }
  const FontItem& operator[](std::size_t i) const { return (*items_)[i]; }
  auto begin() const { return items_->begin(); }
  auto end() const { return items_->end(); }

 private:
  friend class RankedFonts;
  // Shared with the rankings made from the list, which stay valid after the list is replaced.
  std::shared_ptr<const std::vector<FontItem>> items_;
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
  RankedFonts(const FontList& list, std::vector<std::uint32_t> order) : items_(list.items_), order_(std::move(order)) {}

  std::size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  const FontItem& operator[](std::size_t i) const { return (*items_)[order_[i]]; }
  Iterator begin() const { return {items_.get(), order_.data()}; }
  Iterator end() const { return {items_.get(), order_.data() + order_.size()}; }

 private:
  std::shared_ptr<const std::vector<FontItem>> items_;
  std::vector<std::uint32_t> order_;
};

}  // namespace serifane
