#pragma once

#include <string>
#include <vector>

namespace serifane::testing {

// The path of a file of the test data: in $SERIFANE_DATA_DIR, else in the folder the build
// was configured with.
std::string testDataPath(const std::string& fileName);

// The lines of a names list of the test data, such as "font-families.txt". Throws when it cannot be read.
std::vector<std::string> fontFamilyNames(const std::string& fileName);

}  // namespace serifane::testing
