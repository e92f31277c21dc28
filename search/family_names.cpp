#include "search/family_names.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "search/font_item.h"
#include "search/text_folding.h"
#include "search/utf8.h"

namespace serifane {

void FamilyNames::add(std::string_view family, std::string_view otherName) {
  if (compactQueryString(otherName).empty()) return;
  auto title = canonicalFamilyName(family);
  auto name = canonicalFamilyName(otherName);
  if (name == title) return;
  auto found = names_.find(title);
  if (found == names_.end()) {
    names_.emplace(std::move(title), std::vector<std::string>{std::move(name)});
    return;
  }
  auto& names = found->second;
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

std::span<const std::string> FamilyNames::of(std::string_view family) const {
  // Most titles are NFC by their bytes alone.
  const auto found =
      utf8::isAsciiOrUnifiedIdeographs(family) ? names_.find(family) : names_.find(canonicalFamilyName(family));
  if (found == names_.end()) return {};
  return found->second;
}

FamilyNamesFile readFamilyNames(std::istream& in) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  FamilyNamesFile file;
  auto problem = [&](long number, const char* what) {
    file.problems.push_back("line " + std::to_string(number) + ": " + what);
  };
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (!utf8::isValid(line)) problem(number, "not valid UTF-8; each damaged sequence read as U+FFFD");
    const std::string_view fields(line);
    const auto tab = fields.find('\t');
    if (tab == 0) {
      problem(number, "no family before the first tab; skipped");
      continue;
    }
    const auto family = fields.substr(0, tab);
    for (auto start = tab; start != std::string_view::npos;) {
      const auto end = fields.find('\t', start + 1);
      file.names.add(family, fields.substr(start + 1, end == std::string_view::npos ? end : end - start - 1));
      start = end;
    }
  }
  return file;
}

std::optional<FamilyNamesFile> readFamilyNamesFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read '" + path.string() + "': " + std::strerror(errno);
    return std::nullopt;
  }
  auto file = readFamilyNames(in);
  if (in.bad()) {
    error = "cannot read '" + path.string() + "': " + std::strerror(errno);
    return std::nullopt;
  }
  return file;
}

}  // namespace serifane
