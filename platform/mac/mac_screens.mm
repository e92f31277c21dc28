#include "platform/mac/mac_screens.h"

#import <AppKit/AppKit.h>

#include <utility>

namespace serifane::mac {

// The default center's observer token of each observer.
struct MacScreens::Tokens {
  NSMutableDictionary<NSNumber*, id<NSObject>>* byObserver = [NSMutableDictionary dictionary];
};

MacScreens::MacScreens() : tokens_(std::make_unique<Tokens>()) {}

MacScreens::~MacScreens() {
  for (id<NSObject> token in tokens_->byObserver.allValues) [NSNotificationCenter.defaultCenter removeObserver:token];
}

platform::ScreenObserverId MacScreens::addParametersObserver(std::function<void()> observer) {
  const platform::ScreenObserverId number = nextObserver_++;
  const std::function<void()> changed = std::move(observer);
  tokens_->byObserver[@(number)] = [NSNotificationCenter.defaultCenter addObserverForName:NSApplicationDidChangeScreenParametersNotification
                                                                               object:nil
                                                                                queue:NSOperationQueue.mainQueue
                                                                           usingBlock:^(NSNotification*) {
                                                                             changed();
                                                                           }];
  return number;
}

void MacScreens::removeParametersObserver(platform::ScreenObserverId number) {
  id<NSObject> token = tokens_->byObserver[@(number)];
  if (token == nil) return;
  [NSNotificationCenter.defaultCenter removeObserver:token];
  [tokens_->byObserver removeObjectForKey:@(number)];
}

}  // namespace serifane::mac
