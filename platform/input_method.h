#pragma once

namespace serifane::platform {

// The system's input method: the text service that composes what the user types (pinyin into
// Chinese characters) in the focused text field before handing it over. Main thread only.
class InputMethod {
 public:
  virtual ~InputMethod() = default;
  // Drops the composition under way in the application's focused text field, if any, from the
  // input method's own state, so that none of it comes back when the user types again.
  virtual void reset() = 0;
};

}  // namespace serifane::platform
