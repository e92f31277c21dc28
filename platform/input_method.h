#pragma once

#include <cstdint>

namespace serifane::platform {

// The system's input method: the text service that composes what the user types (pinyin into
// Chinese characters) in the focused text field before handing it over. Main thread only.
class InputMethod {
 public:
  virtual ~InputMethod() = default;
  // Drops the composition under way in the text field of a window, `nativeWindow` being the
  // handle the toolkit gives for the window (QWidget::winId()), from the input method's own state,
  // whether or not that window has the keyboard now, so that none of it comes back when the user
  // types there again.
  virtual void discardComposition(std::uintptr_t nativeWindow) = 0;
};

}  // namespace serifane::platform
