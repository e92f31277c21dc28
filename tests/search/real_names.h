#pragma once

// What the tests over the real names lists share.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "search/family_names.h"
#include "search/font_list.h"

namespace serifane {

// The names file of real families: the other names a Mac or a Linux host knows for them.
inline FamilyNames realOtherNames() {
  std::string error;
  auto file = readFamilyNamesFile(SERIFANE_OTHER_NAMES_FILE, error);
  if (!file) throw std::runtime_error(error);
  EXPECT_TRUE(file->problems.empty());
  return std::move(file->names);
}

// Whether a ranking shows the family.
inline bool lists(const RankedFonts& ranked, const std::string& name) {
  return std::any_of(ranked.begin(), ranked.end(), [&](const FontItem& item) { return item.name() == name; });
}

}  // namespace serifane
