#pragma once

#include <cstdint>
#include <string_view>

#include "search/font_item.h"

namespace serifane {

// What some search keys hold, in a few bits: a bit for each letter and digit, one for each of a
// few classes of other bytes, and one for each of 128 classes of two bytes that follow each other
// in a key. Keys that hold a needle have every bit the needle has; most keys that do not, lack
// one. A needle of one letter or digit is held exactly when its bit is there.
struct KeySignature {
  std::uint64_t bytes = 0;
  std::uint64_t pairs[2] = {0, 0};

  // The signature of keys, each followed by kKeyEnd (or of a needle, without it).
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
