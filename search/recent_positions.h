#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "search/font_item.h"

namespace serifane {

// Where each family stands in the recent list (0 for the newest), looked up by canonical
// equivalence of names. A name listed twice keeps its first, newest position.
class RecentPositions final {
 public:
  static constexpr std::uint32_t kNotRecent = std::numeric_limits<std::uint32_t>::max();

  explicit RecentPositions(const std::vector<std::string>& recent);

  // The item's position; its canonical name hash is passed apart so that the item itself is read
  // only when the hash is found.
  std::uint32_t position(std::uint64_t canonicalNameHash, const FontItem& item) const {
    // Most items are not recent: one bit of a small filter tells.
    const auto bit = canonicalNameHash >> 56;
    if ((filter_[bit / 64] >> (bit % 64) & 1) == 0) return kNotRecent;
    return lookup(canonicalNameHash, item);
  }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::string name;
    std::uint32_t position = kNotRecent;
  };

  std::uint32_t lookup(std::uint64_t canonicalNameHash, const FontItem& item) const;

  // One bit per value of the top byte of each recent name's hash.
  std::array<std::uint64_t, 4> filter_{};
  // Open addressing with linear probing; the table is at least twice as large as the list.
  std::vector<Slot> slots_;
};

}  // namespace serifane
