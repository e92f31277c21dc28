#include "search/key_runs.h"

#include <algorithm>

namespace serifane {

void KeyRuns::addKey(std::string_view key) {
  keys_ += key;
  keys_.push_back(kKeyEnd);
}

void KeyRuns::addEndedKeys(std::string_view keys) { keys_ += keys; }

void KeyRuns::finish() {
  starts_.push_back(static_cast<std::uint32_t>(keys_.size()));
  for (unsigned char byte : keys_) ++byteCounts_[byte];
  signatures_.reserve(runs());
  for (std::size_t r = 0; r < runs(); ++r) {
    signatures_.push_back(KeySignature::of(run(r)));
    signatures_.back().forEachBit([&](std::size_t bit) { ++runsWithBit_[bit]; });
  }
  keys_.append(kMaskedBytes, kKeyEnd);
  // Where the size was not known in advance (the keys of other names), the room left over goes.
  keys_.shrink_to_fit();
}

std::size_t KeyRuns::rarestByte(std::string_view needle) const {
  std::size_t rare = 0;
  for (std::size_t i = 1; i < needle.size(); ++i) {
    if (byteCounts_[static_cast<unsigned char>(needle[i])] < byteCounts_[static_cast<unsigned char>(needle[rare])]) {
      rare = i;
    }
  }
  return rare;
}

double KeyRuns::rarity(std::string_view needle) const {
  // As if runs had each bit independently of the others: they do not, but a needle with more and
  // rarer bits comes out rarer, which is what choosing among needles asks.
  if (runs() == 0) return 0;
  double share = 1;
  const auto runCount = static_cast<double>(runs());
  KeySignature::of(needle).forEachBit([&](std::size_t bit) { share *= runsWithBit_[bit] / runCount; });
  return share * runCount;
}

}  // namespace serifane
