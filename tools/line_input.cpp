#include "tools/line_input.h"

#include <fstream>
#include <iostream>

#include "search/utf8.h"

namespace serifane::tools {

std::vector<std::string> readLines(std::istream& in, const std::string& sourceName) {
  std::vector<std::string> lines;
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (!utf8::isValid(line)) {
      std::cerr << "serifane-find: " << sourceName << ": line " << number << " is not valid UTF-8; skipped\n";
      continue;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::optional<std::vector<std::string>> readLinesOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  auto lines = readLines(in, path);
  if (in.bad()) return std::nullopt;
  return lines;
}

}  // namespace serifane::tools
