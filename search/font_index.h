#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "search/font_item.h"

namespace serifane {

// The search keys of a whole font list laid out for scanning on every keystroke. Each item's
// distinct keys are stored one after the other in a single buffer, joined and ended by 0xFF, a
// byte that no UTF-8 text holds:
//
//   思源宋体 0xFF siyuansongti 0xFF syst 0xFF | pingfangsc 0xFF ps 0xFF pfsc 0xFF | ...
//
// so one pass of memchr over the buffer tests every key of every item, and no match can reach
// across two keys. The name order of the items is kept as a rank per item.
class FontIndex final {
 public:
  FontIndex() = default;
  explicit FontIndex(const std::vector<FontItem>& items);

  std::size_t size() const { return firstKeys_.empty() ? 0 : firstKeys_.size() - 1; }

  // Calls visit(item) once for every item that has `needle` in one of its keys, in list order.
  // The needle is compact and non-empty.
  template <typename Visit>
  void forEachItemContaining(std::string_view needle, Visit visit) const;
  // Whether one of the item's keys contains `needle` (compact, non-empty).
  bool itemContains(std::size_t item, std::string_view needle) const;
  // How many times the rarest byte of `needle` occurs in all keys: small for a needle that few
  // items can contain.
  std::size_t rarity(std::string_view needle) const;
  // matchTier of the item, read from the buffer.
  std::uint32_t matchTier(std::size_t item, std::string_view fullCompactQuery) const;

  std::uint64_t canonicalNameHash(std::size_t item) const { return nameHashes_[item]; }
  // Equal for names that compare equal; smaller for names that come first.
  std::uint32_t nameRank(std::size_t item) const { return nameRanks_[item]; }
  // Whether the items are in name order (ranks never decrease), as the list builder leaves them.
  bool inNameOrder() const { return inNameOrder_; }

 private:
  std::size_t rarestByte(std::string_view needle) const;
  std::size_t itemStart(std::size_t item) const { return keyStarts_[firstKeys_[item]]; }

  std::string keys_;
  // Where each key starts in keys_, with the buffer's end last; item i owns the keys from
  // firstKeys_[i] to firstKeys_[i + 1].
  std::vector<std::size_t> keyStarts_;
  std::vector<std::size_t> firstKeys_;
  std::vector<std::uint32_t> nameRanks_;
  std::vector<std::uint64_t> nameHashes_;
  // How often each byte occurs in keys_, to scan for the rarest byte of a needle.
  std::array<std::size_t, 256> byteCounts_{};
  bool inNameOrder_ = true;
};

template <typename Visit>
void FontIndex::forEachItemContaining(std::string_view needle, Visit visit) const {
  // Scan for the needle's rarest byte, then check the needle around each occurrence.
  const std::size_t rare = rarestByte(needle);
  const char* const begin = keys_.data();
  const char* const end = begin + keys_.size();
  const char* cursor = begin + rare;
  std::size_t item = 0;
  while (cursor < end) {
    const auto* found = static_cast<const char*>(std::memchr(cursor, needle[rare], static_cast<std::size_t>(end - cursor)));
    if (found == nullptr) return;
    const char* start = found - rare;
    cursor = found + 1;
    // The first and last bytes settle most candidates without a call.
    if (static_cast<std::size_t>(end - start) < needle.size() || start[0] != needle.front() ||
        start[needle.size() - 1] != needle.back() || std::memcmp(start, needle.data(), needle.size()) != 0) {
      continue;
    }
    // Matches arrive in buffer order, so the owning item only moves forward.
    const auto offset = static_cast<std::size_t>(start - begin);
    while (itemStart(item + 1) <= offset) ++item;
    visit(item);
    // One match is enough: go on with the next item.
    cursor = std::max(cursor, begin + itemStart(item + 1) + rare);
  }
}

}  // namespace serifane
