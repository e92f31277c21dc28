#include "search/warm_up.h"

#include "search/item_cache.h"
#include "search/transliteration.h"

namespace serifane {

void warmUpSearch() {
  warmUpTransliteration();
  // Building one item with an ideograph touches every other service once.
  ItemCache cache;
  buildFontItems({"字 A"}, cache);
}

}  // namespace serifane
