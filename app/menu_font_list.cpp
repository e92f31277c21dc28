#include "app/menu_font_list.h"

namespace serifane {

const FontList& MenuFontList::listFor(const std::vector<std::string>& titles, ItemCache& cache,
                                      const std::shared_ptr<const FamilyNames>& otherNames) {
  if (titles != titles_ || otherNames != otherNames_) {
    list_ = otherNames ? buildFontItems(titles, cache, *otherNames) : buildFontItems(titles, cache);
    titles_ = titles;
    otherNames_ = otherNames;
  }
  return list_;
}

}  // namespace serifane
