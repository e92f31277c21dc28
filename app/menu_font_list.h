#pragma once

#include <string>
#include <vector>

#include "search/font_list.h"
#include "search/item_cache.h"

namespace serifane {

// The font list of the font menu last read. Final Cut Pro's menu rarely changes between two
// searches, and sorting and indexing thousands of families again would cost the opening more
// than everything else it does; a menu listing exactly the titles of the last one gets that
// list again, which is the list buildFontItems would build from them.
class MenuFontList final {
 public:
  // The list of `titles` in menu order, repeats included; built with `cache` when they differ
  // from the last titles.
  const FontList& listFor(const std::vector<std::string>& titles, ItemCache& cache);

 private:
  std::vector<std::string> titles_;
  FontList list_;
};

}  // namespace serifane
