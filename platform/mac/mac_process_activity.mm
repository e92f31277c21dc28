#include "platform/mac/mac_process_activity.h"

#import <Foundation/Foundation.h>

#include "platform/mac/ns_text.h"

namespace serifane::mac {

struct MacProcessActivity::Native {
  // What -beginActivityWithOptions:reason: gave: the activity lasts as long as it is not ended.
  id<NSObject> activity = nil;
};

MacProcessActivity::MacProcessActivity() : native_(std::make_unique<Native>()) {}

MacProcessActivity::~MacProcessActivity() { end(); }

void MacProcessActivity::begin(const std::string& reason) {
  if (native_->activity != nil) return;
  NSString* text = nsStringOf(reason);
  // The reason must be a text that is not empty.
  native_->activity = [NSProcessInfo.processInfo beginActivityWithOptions:NSActivityUserInitiatedAllowingIdleSystemSleep
                                                                   reason:text.length > 0 ? text : @"Serifane"];
}

void MacProcessActivity::end() {
  if (native_->activity == nil) return;
  [NSProcessInfo.processInfo endActivity:native_->activity];
  native_->activity = nil;
}

}  // namespace serifane::mac
