#include "search/warm_up.h"

#include "search/item_cache.h"

namespace serifane {

void warmUpSearch() {
  // Building one item with an ideograph touches every service once.
  ItemCache cache;
  buildFontItems({"字 A"}, cache);
}

}  // namespace serifane
