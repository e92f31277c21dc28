#include "platform/mac/mac_window_roles.h"

#import <AppKit/AppKit.h>

namespace serifane::mac {

void applyWindowRole(std::uintptr_t nativeWindow, platform::WindowRole role) {
  NSView* view = (__bridge NSView*)reinterpret_cast<void*>(nativeWindow);
  NSWindow* window = view.window;
  if (window == nil) return;
  // Level 3, above the windows of Final Cut Pro; behaviour 8 + 256, on the active Space and
  // beside a full-screen window; still there when Final Cut Pro is brought forward.
  window.level = NSFloatingWindowLevel;
  window.collectionBehavior = NSWindowCollectionBehaviorTransient | NSWindowCollectionBehaviorFullScreenAuxiliary;
  window.hidesOnDeactivate = NO;
  switch (role) {
    case platform::WindowRole::overlayButton:
      // Style 128 alone: no title bar or border, and a click leaves Final Cut Pro the active
      // application. Only a panel can have it.
      if ([window isKindOfClass:NSPanel.class]) {
        window.styleMask = NSWindowStyleMaskBorderless | NSWindowStyleMaskNonactivatingPanel;
      }
      window.opaque = NO;
      window.backgroundColor = NSColor.clearColor;
      window.hasShadow = NO;
      break;
    case platform::WindowRole::searchPanel:
      window.appearance = [NSAppearance appearanceNamed:NSAppearanceNameDarkAqua];
      break;
  }
}

}  // namespace serifane::mac
