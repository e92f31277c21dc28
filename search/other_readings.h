#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "search/fast_transliteration.h"

namespace serifane {

// The keys a family name gains from the other common readings of its characters. ICU reads
// each ideograph one way; where people say a character otherwise, the name is also found by its
// pinyin and initials read their way:
//
//   汉仪长宋简   base "han yi zhang song jian"   keys hanyizhangsongjian, hyzsj
//                长 is also read chang          other keys hanyichangsongjian, hycsj
//   女书体       base "nu shu ti"               other key nvshuti (ü typed v)
//
// Each ideograph is found in the base by its syllable, one after the other as the name holds
// them; where ICU read it otherwise by its neighbour (藏文 is zang wen), by another of its
// readings; one found by neither keeps its reading.
// Names read with every combination of the other readings give the keys, or, for a name with
// too many combinations, names with one character read otherwise at a time.
//
// The keys come in order, each once; a key equal to one in `own` (the item's four keys) is left
// out. Ideographs whose syllables `syllables` lacks are skipped.
std::vector<std::string> otherReadingKeys(std::string_view name, std::string_view base, const SyllableSource& syllables,
                                          std::initializer_list<std::string_view> own);

// Whether a character of the name has other common readings: only then can it gain keys.
bool hasOtherReadings(std::string_view name);

}  // namespace serifane
