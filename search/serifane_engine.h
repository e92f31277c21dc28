#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/font_item.h"
#include "search/font_list.h"

namespace serifane {

// How a typed query meets the font list.
//
// The query is compacted the way names are (folded, no spaces, no "-._/"), and an item is kept
// when one of its four keys contains it:
//
//   typed "Ping fang"  ->  pingfang   in compactName pingfangsc        ("PingFang SC")
//   typed "syst"       ->  syst       in wordInitials syst             ("思源宋体")
//
// Typed text of two or more space-separated pieces gets a second chance: an item is also kept
// when every piece is in some key ("sf display" keeps "SF-Pro-Display": sf and display are both
// in sfprodisplay, though sfdisplay is not).
//
// Items that no key keeps may be kept by the keys other common readings of their characters give
// (see other_readings.h): "changsong" keeps "汉仪长宋简", whose pinyin is hanyizhangsongjian.
//
// Items that their own keys do not keep may also be kept by the keys of the other names of their
// family, when the list has them (see family_names.h): "zen hei" keeps "文泉驿正黑", whose
// English name WenQuanYi Zen Hei has the key wenquanyizenhei; the ranking tells which name.
//
// And a family is found in either script form (see script_variants.h): names and queries meet
// with their characters folded to one form, so "华康" keeps "華康少女文字" (folded 华康少女文字)
// and "華康" keeps "华康少女文字W5". Such a row needs no word of how it was found: it is the same
// name in the other script.
//
// Kept items are ordered by tier (a key equal to the compact query, a key beginning with it,
// the rest, then the items kept only through other readings, then those kept only through
// other names, and last those kept only through the other script form), then by position in the
// recent list, then by name; an empty query lists every item, recent ones first. Both orders
// are stable. So other readings, other names and the other script form only ever add rows at
// the end.
class SerifaneEngine final {
 public:
  SerifaneEngine() = delete;

  static RankedFonts filter(const FontList& items, std::string_view rawQuery, const std::vector<std::string>& recent);
  // The same over a plain list of items, indexing it first.
  static RankedFonts filter(const std::vector<FontItem>& items, std::string_view rawQuery,
                            const std::vector<std::string>& recent);
};

}  // namespace serifane
