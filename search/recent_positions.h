#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "search/font_item.h"

namespace serifane {

// Where each family stands in the recent list (0 for the newest), looked up by canonical
// equivalence of names. A name listed twice keeps its first, newest position.
class RecentPositions final {
 public:
  static constexpr std::uint32_t kNotRecent = std::numeric_limits<std::uint32_t>::max();

  explicit RecentPositions(const std::vector<std::string>& recent);

  bool empty() const { return count_ == 0; }
  std::uint32_t position(const FontItem& item) const {
    return count_ == 0 ? kNotRecent : lookup(item.canonicalNameHash(), item.canonicalName());
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::string name;
    std::uint32_t position = kNotRecent;
  };

  std::uint32_t lookup(std::uint64_t hash, const std::string& name) const;

  // Open addressing with linear probing; the table is at least twice as large as the list.
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace serifane
