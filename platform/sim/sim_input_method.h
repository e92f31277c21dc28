#pragma once

#include <cstdint>
#include <vector>

#include "platform/input_method.h"

namespace serifane::sim {

// The simulated input method: it composes nothing itself (tests hand the field its compositions)
// and records the windows whose composition it was asked to drop.
class SimInputMethod final : public platform::InputMethod {
 public:
  void discardComposition(std::uintptr_t nativeWindow) override { discarded_.push_back(nativeWindow); }

  const std::vector<std::uintptr_t>& discarded() const { return discarded_; }

 private:
  std::vector<std::uintptr_t> discarded_;
};

}  // namespace serifane::sim
