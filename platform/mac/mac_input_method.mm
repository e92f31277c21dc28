#include "platform/mac/mac_input_method.h"

#import <AppKit/AppKit.h>

// What Qt's view (QNSView, its NSTextInputClient) answers besides NSTextInputClient.
@protocol SerifaneComposingView
- (void)cancelComposingText;
@end

namespace serifane::mac {

void MacInputMethod::discardComposition(std::uintptr_t nativeWindow) {
  NSView* view = (__bridge NSView*)reinterpret_cast<void*>(nativeWindow);
  if (view == nil) return;
  NSTextInputContext* context = view.inputContext;
  [context discardMarkedText];
  // Discarding activates the context's own text input document; the current context, if it is
  // another one, is made active again, as Qt's QCocoaInputContext::commit() does.
  NSTextInputContext* current = NSTextInputContext.currentInputContext;
  if (context != nil && current != nil && current != context) [current activate];
  if ([view respondsToSelector:@selector(cancelComposingText)]) [(id<SerifaneComposingView>)view cancelComposingText];
}

}  // namespace serifane::mac
