#pragma once

#include "platform/input_method.h"

namespace serifane::sim {

// The simulated input method: it composes nothing itself (tests hand the field its compositions)
// and counts the resets asked of it.
class SimInputMethod final : public platform::InputMethod {
 public:
  void reset() override { ++resets_; }

  int resets() const { return resets_; }

 private:
  int resets_ = 0;
};

}  // namespace serifane::sim
