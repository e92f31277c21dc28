#include "tests/support/test_data.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace serifane::testing {

std::string testDataPath(const std::string& fileName) {
  const char* folder = std::getenv("SERIFANE_DATA_DIR");
  return std::string(folder != nullptr && *folder != '\0' ? folder : SERIFANE_DEFAULT_DATA_DIR) + "/" + fileName;
}

std::vector<std::string> fontFamilyNames(const std::string& fileName) {
  const auto path = testDataPath(fileName);
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

}  // namespace serifane::testing
