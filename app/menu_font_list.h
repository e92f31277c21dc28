#pragma once

#include <memory>
#include <string>
#include <vector>

#include "search/family_names.h"
#include "search/font_list.h"
#include "search/item_cache.h"

namespace serifane {

// The font list of the font menu last read. Final Cut Pro's menu rarely changes between two
// searches, and sorting and indexing thousands of families again would cost the opening more
// than everything else it does; a menu listing exactly the titles of the last one, with the same
// other names, gets that list again, which is the list buildFontItems would build from them.
class MenuFontList final {
 public:
  // The list of `titles` in menu order, repeats included, whose families are also found by their
  // `otherNames`; built with `cache` when the titles differ from the last ones or the names are
  // another set (names are never changed in place: new names are a new set).
  const FontList& listFor(const std::vector<std::string>& titles, ItemCache& cache,
                          const std::shared_ptr<const FamilyNames>& otherNames);
  // The titles of the last list, in menu order.
  const std::vector<std::string>& titles() const { return titles_; }

 private:
  std::vector<std::string> titles_;
  std::shared_ptr<const FamilyNames> otherNames_;
  FontList list_;
};

}  // namespace serifane
