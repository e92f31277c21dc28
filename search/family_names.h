#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace serifane {

// The other names the system knows for families, by the family's menu title. A family usually
// has several names (English, simplified and traditional Chinese, sometimes Japanese) while the
// menu lists it under one; people search by whichever they met first:
//
//   "文泉驿正黑"    WenQuanYi Zen Hei, 文泉驛正黑
//   "PingFang SC"   苹方-简, 蘋方-簡
//
// Titles and names are compared in NFC, and invalid UTF-8 is read with U+FFFD in place of each
// damaged sequence, as everywhere in the search.
class FamilyNames final {
 public:
  // Adds one other name of `family`. Ignored: a name that gives no search key (empty, or only
  // spaces and "-._/"), a name the family has already, and the family's own title.
  void add(std::string_view family, std::string_view otherName);

  // The other names of `family`, in NFC, in the order added; empty when it has none.
  std::span<const std::string> of(std::string_view family) const;

  bool empty() const { return names_.empty(); }
  // How many families have at least one other name.
  std::size_t families() const { return names_.size(); }

  friend bool operator==(const FamilyNames&, const FamilyNames&) = default;

 private:
  // By the title in NFC.
  std::map<std::string, std::vector<std::string>, std::less<>> names_;
};

// What a names file gives: one family a line, a tab, its other names separated by tabs
//
//   文泉驿正黑<TAB>WenQuanYi Zen Hei<TAB>文泉驛正黑
//
// Blank lines are skipped, a line without a tab names no other name, a trailing CR is dropped.
// A line is never dropped silently: what is not read as written is told in `problems`, one text
// per line, naming it ("line 4: no family before the first tab; skipped").
struct FamilyNamesFile {
  FamilyNames names;
  std::vector<std::string> problems;
};

FamilyNamesFile readFamilyNames(std::istream& in);

// The same from a file; nothing when it cannot be opened or read, with the reason in `error`.
std::optional<FamilyNamesFile> readFamilyNamesFile(const std::filesystem::path& path, std::string& error);

}  // namespace serifane
