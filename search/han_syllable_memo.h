#pragma once

#include <cstddef>
#include <shared_mutex>
#include <vector>

#include "search/fast_transliteration.h"

namespace serifane {

// The pinyin syllable of each Han ideograph met so far that the built-in table does not hold
// (all of them, when the table does not hold for the running ICU), as ICU's transform to Latin
// gives it for the ideograph alone. ICU runs its rule-based transforms one at a time across the
// whole process, and one ideograph costs several microseconds, so syllables are learned
// once per process and shared by every list build. Safe from any thread.
class HanSyllableMemo final {
 public:
  // The memo every item cache uses unless given its own.
  static HanSyllableMemo& shared();

  // Learns the syllable of each ideograph not known yet; the transform runs outside the lock.
  void learn(const std::vector<char32_t>& ideographs);

  // Calls read(known) with the memo held for reading, and returns what it returns.
  template <typename Read>
  decltype(auto) read(Read&& read) const {
    std::shared_lock lock(mutex_);
    return read(static_cast<const HanSyllables&>(syllables_));
  }

  std::size_t size() const;

 private:
  mutable std::shared_mutex mutex_;
  HanSyllables syllables_;
};

}  // namespace serifane
