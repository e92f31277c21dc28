#include "search/warm_up.h"

#include <mutex>

#include "search/item_cache.h"
#include "search/transliteration.h"

namespace serifane {

void warmUpSearch() {
  static std::once_flag once;
  std::call_once(once, [] {
    warmUpTransliteration();
    // Names that touch every other service once: the syllable table, and for a name of full-width
    // and accented letters the plain path, the folding and normalizing tables and the breaking of
    // text into characters.
    ItemCache cache;
    buildFontItems({"字 A", "Ｆ字 é"}, cache);
  });
}

}  // namespace serifane
