#pragma once

#include "platform/input_method.h"

namespace serifane::mac {

// The input method as the window's own view reaches it. Qt's QCocoaInputContext::reset() works on
// the window Qt last saw focused and on the current input context only, so once Final Cut Pro has
// taken the keyboard it reaches neither the panel's view nor its input context, and Qt's view
// keeps its composing text (and with it every key: QNSView sends key events only while nothing is
// being composed). Here the composition is dropped where it lives: the view's own
// NSTextInputContext discards its marked text, and Qt's view cancels what it composed
// (-[QNSView cancelComposingText], what Qt does itself when the focus moves within a window)
// without committing it. Main thread only.
class MacInputMethod final : public platform::InputMethod {
 public:
  void discardComposition(std::uintptr_t nativeWindow) override;
};

}  // namespace serifane::mac
