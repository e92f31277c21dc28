#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace serifane {

// What some search keys hold, in a few bits: a bit for each letter and digit, one for each of a
// few classes of other bytes, and one for each of 128 classes of two bytes that follow each other
// in a key. Keys that hold a needle have every bit the needle has; most keys that do not, lack
// one. A needle of one letter or digit is held exactly when its bit is there.
struct KeySignature {
  static constexpr std::size_t kBits = 192;

  std::uint64_t bytes = 0;
  std::uint64_t pairs[2] = {0, 0};

  // Calls f(bit) for every bit set, numbered from 0 to kBits - 1.
  template <typename F>
  void forEachBit(F f) const {
    const std::uint64_t words[] = {bytes, pairs[0], pairs[1]};
    for (std::size_t w = 0; w < std::size(words); ++w) {
      for (auto bits = words[w]; bits != 0; bits &= bits - 1) f(64 * w + static_cast<std::size_t>(std::countr_zero(bits)));
    }
  }

  // The signature of keys, each followed by kKeyEnd (see font_item.h), or of a needle.
  static KeySignature of(std::string_view keys);
  // Whether keys of this signature may hold a needle of that one. Without branches: the scans
  // test every run with it, and whether a run passes is as good as random.
  bool mayHold(const KeySignature& needle) const {
    return (((bytes & needle.bytes) ^ needle.bytes) | ((pairs[0] & needle.pairs[0]) ^ needle.pairs[0]) |
            ((pairs[1] & needle.pairs[1]) ^ needle.pairs[1])) == 0;
  }
  // Whether the signature alone tells if keys hold this needle.
  static bool decides(std::string_view needle) {
    return needle.size() == 1 && ((needle[0] >= 'a' && needle[0] <= 'z') || (needle[0] >= '0' && needle[0] <= '9'));
  }
};

}  // namespace serifane
