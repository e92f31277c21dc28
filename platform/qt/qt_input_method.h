#pragma once

#include "platform/input_method.h"

namespace serifane::qt {

// The platform's input method as Qt reaches it, through its platform input context: an input
// method framework on Linux, which keeps one composition, that of the focused field. A
// QGuiApplication must exist.
class QtInputMethod final : public platform::InputMethod {
 public:
  void discardComposition(std::uintptr_t nativeWindow) override;
};

}  // namespace serifane::qt
