#pragma once

#include <gtest/gtest.h>

#include <string>

namespace serifane::testing {

// The sentence that names a table row (its `name`), as a test name: each run of other characters
// than letters and digits becomes "_".
template <typename Row>
std::string sentenceName(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  for (char c : info.param.name) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (word) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (name.ends_with('_')) name.pop_back();
  return name;
}

}  // namespace serifane::testing
