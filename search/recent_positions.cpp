#include "search/recent_positions.h"

#include <bit>

namespace serifane {

RecentPositions::RecentPositions(const std::vector<std::string>& recent) {
  if (recent.empty()) return;
  slots_.resize(std::bit_ceil(recent.size() * 2));
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = 0; i < recent.size(); ++i) {
    auto name = canonicalFamilyName(recent[i]);
    const auto hash = canonicalNameHash(name);
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      auto& entry = slots_[slot];
      if (entry.position == kNotRecent) {
        filter_[(hash >> 56) / 64] |= std::uint64_t{1} << ((hash >> 56) % 64);
        entry = {hash, std::move(name), static_cast<std::uint32_t>(i)};
        break;
      }
      if (entry.hash == hash && entry.name == name) break;
    }
  }
}

std::uint32_t RecentPositions::lookup(std::uint64_t canonicalNameHash, const FontItem& item) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = canonicalNameHash & mask;; slot = (slot + 1) & mask) {
    const auto& entry = slots_[slot];
    if (entry.position == kNotRecent) return kNotRecent;
    if (entry.hash == canonicalNameHash && entry.name == item.canonicalName()) return entry.position;
  }
}

}  // namespace serifane
