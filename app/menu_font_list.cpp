#include "app/menu_font_list.h"

namespace serifane {

const FontList& MenuFontList::listFor(const std::vector<std::string>& titles, ItemCache& cache) {
  if (titles != titles_) {
    list_ = buildFontItems(titles, cache);
    titles_ = titles;
  }
  return list_;
}

}  // namespace serifane
