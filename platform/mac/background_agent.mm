#include "platform/mac/background_agent.h"

#import <AppKit/AppKit.h>

namespace serifane::mac {

void becomeBackgroundAgent() {
  [NSApplication sharedApplication];
  [NSApp setActivationPolicy:NSApplicationActivationPolicyAccessory];
}

}  // namespace serifane::mac
