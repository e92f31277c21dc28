#pragma once

#include <map>
#include <optional>
#include <vector>

#include "search/generator/unihan_variants.h"

namespace serifane::generator {

// The pairs of ICU's transforms between traditional and simplified Chinese, each Han character
// read alone: Hant-Hans from each character it changes (華 to 华), Hans-Hant to each (后 to 後).
// Nothing when this ICU lacks them.
struct IcuVariantPairs {
  std::vector<VariantPair> simplifications;
  std::vector<VariantPair> traditionalizations;
};
std::optional<IcuVariantPairs> icuVariantPairs();

// The character each Han character folds to, so that a name and a query meet whichever script
// either is written in; characters that fold to themselves are left out. Characters that Unihan
// or ICU pair form classes (后 後; 干 乾 幹; 余 馀 餘), and every character of a class folds to
// the one ICU simplifies most of the others to, else the one Unihan does, else the one Hans-Hant
// starts from most, else the first in code point order. Each pair source misses what the other
// knows: Unihan has no simplified form for 啓 (the Hong Kong form of 啟, 启), 塚 (冢), 廻 (回),
// 衆 or 爲; ICU none for 濛 (蒙), 覆 (复) or 閤 (合); and for 嚐 Unihan knows only a newer
// ideograph beside ICU's 尝.
std::map<char32_t, char32_t> scriptFolds(const std::vector<VariantPair>& unihan, const IcuVariantPairs& icu);

}  // namespace serifane::generator
