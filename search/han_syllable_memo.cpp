#include "search/han_syllable_memo.h"

#include <mutex>

#include "search/transliteration.h"

namespace serifane {

HanSyllableMemo& HanSyllableMemo::shared() {
  static HanSyllableMemo memo;
  return memo;
}

void HanSyllableMemo::learn(const std::vector<char32_t>& ideographs) {
  std::vector<char32_t> unknown;
  {
    std::shared_lock lock(mutex_);
    for (char32_t ideograph : ideographs) {
      if (!syllables_.contains(ideograph)) unknown.push_back(ideograph);
    }
  }
  if (unknown.empty()) return;
  std::vector<std::string> learned;
  learned.reserve(unknown.size());
  for (char32_t ideograph : unknown) learned.push_back(syllableOf(ideograph));
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < unknown.size(); ++i) syllables_.emplace(unknown[i], std::move(learned[i]));
}

std::size_t HanSyllableMemo::size() const {
  std::shared_lock lock(mutex_);
  return syllables_.size();
}

}  // namespace serifane
