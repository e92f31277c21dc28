#include "search/warm_up.h"

#include <algorithm>

#include "search/han_syllable_memo.h"
#include "search/item_cache.h"
#include "search/parallel_for.h"
#include "search/transliteration.h"

namespace serifane {

void warmUpSearch() {
  // One set of transforms for each thread a list build runs on.
  warmUpTransliteration(parallelThreadCount());
  // Building one item with an ideograph touches every other service once.
  ItemCache cache;
  buildFontItems({"字 A"}, cache);
}

std::vector<std::function<void()>> launchWarmUpSteps() {
  constexpr char32_t kStep = 512;
  std::vector<std::function<void()>> steps{warmUpSearch};
  for (char32_t first = kCommonIdeographsFirst; first <= kCommonIdeographsLast; first += kStep) {
    const char32_t last = std::min<char32_t>(first + kStep - 1, kCommonIdeographsLast);
    steps.emplace_back([first, last] { learnIdeographs(HanSyllableMemo::shared(), first, last); });
  }
  return steps;
}

}  // namespace serifane
