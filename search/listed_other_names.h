#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "search/font_item.h"

namespace serifane {

// The other names of the items of a list, in the list's order, each as an item that holds the
// four search keys of the name (see family_names.h): those of item i are
// names[firsts[i]] up to names[firsts[i + 1]]. Empty when no item has another name.
struct ListedOtherNames {
  std::vector<FontItem> names;
  // One more than there are items; empty with the names.
  std::vector<std::uint32_t> firsts;

  std::span<const FontItem> of(std::size_t item) const {
    if (item + 1 >= firsts.size()) return {};
    return std::span<const FontItem>(names).subspan(firsts[item], firsts[item + 1] - firsts[item]);
  }
};

}  // namespace serifane
