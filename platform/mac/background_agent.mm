#include "platform/mac/background_agent.h"

#import <AppKit/AppKit.h>

#include <cstdlib>

namespace serifane::mac {

void becomeBackgroundAgent() {
  [NSApplication sharedApplication];
  [NSApp setActivationPolicy:NSApplicationActivationPolicyAccessory];
}

void runBackgroundAgent() {
  [NSApp run];
  // -run returns only after -stop:, which nothing here sends.
  std::exit(0);
}

}  // namespace serifane::mac
