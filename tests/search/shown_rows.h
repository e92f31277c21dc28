#pragma once

#include <string>
#include <vector>

#include "search/font_list.h"

namespace serifane {

// Each row as the user sees it: the family, and the name it was found by after it.
inline std::vector<std::string> rowsOf(const RankedFonts& ranked) {
  std::vector<std::string> rows;
  for (std::size_t row = 0; row < ranked.size(); ++row) {
    const auto foundBy = ranked.foundByName(row);
    rows.push_back(ranked[row].name() + (foundBy.empty() ? "" : " <- " + std::string(foundBy)));
  }
  return rows;
}

}  // namespace serifane
