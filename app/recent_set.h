#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace serifane {

// The members of the recent list, for telling whether a family is recent. Names are compared as
// the rest of the application compares them: canonically equivalent names (a composed and a
// decomposed "Prémier") are one family.
class RecentSet final {
 public:
  RecentSet() = default;
  template <typename Iterator>
  RecentSet(Iterator first, Iterator last) {
    for (; first != last; ++first) add(*first);
  }

  bool contains(std::string_view family) const;
  std::size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  friend bool operator==(const RecentSet&, const RecentSet&) = default;

 private:
  void add(std::string_view family);

  // In NFC.
  std::unordered_set<std::string> members_;
};

}  // namespace serifane
