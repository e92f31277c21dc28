#pragma once

#include "platform/input_method.h"

namespace serifane::qt {

// The platform's input method as Qt reaches it, through its platform input context (the text
// input context on the Mac, an input method framework on Linux). A QGuiApplication must exist.
class QtInputMethod final : public platform::InputMethod {
 public:
  void reset() override;
};

}  // namespace serifane::qt
