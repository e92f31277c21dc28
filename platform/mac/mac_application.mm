#include "platform/mac/mac_application.h"

#import <AppKit/AppKit.h>
#import <CoreServices/CoreServices.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <functional>
#include <utility>

#include "platform/mac/mac_status_bar_item.h"

// Receives the reopen and quit Apple events in place of AppKit, which would otherwise answer them
// through Qt's own application delegate.
@interface SerifaneAppleEventHandler : NSObject
- (instancetype)initWithReopen:(std::function<void()>)reopen quit:(std::function<void()>)quit;
- (void)reopen:(NSAppleEventDescriptor*)event withReplyEvent:(NSAppleEventDescriptor*)reply;
- (void)quit:(NSAppleEventDescriptor*)event withReplyEvent:(NSAppleEventDescriptor*)reply;
@end

@implementation SerifaneAppleEventHandler {
  std::function<void()> _reopen;
  std::function<void()> _quit;
}

- (instancetype)initWithReopen:(std::function<void()>)reopen quit:(std::function<void()>)quit {
  self = [super init];
  if (self != nil) {
    _reopen = std::move(reopen);
    _quit = std::move(quit);
  }
  return self;
}

- (void)reopen:(NSAppleEventDescriptor*)__unused event withReplyEvent:(NSAppleEventDescriptor*)__unused reply {
  _reopen();
}

- (void)quit:(NSAppleEventDescriptor*)__unused event withReplyEvent:(NSAppleEventDescriptor*)__unused reply {
  _quit();
}

@end

namespace serifane::mac {

namespace {

NSApplicationActivationPolicy nativePolicy(platform::ActivationPolicy policy) {
  switch (policy) {
    case platform::ActivationPolicy::regular: return NSApplicationActivationPolicyRegular;
    case platform::ActivationPolicy::accessory: return NSApplicationActivationPolicyAccessory;
    case platform::ActivationPolicy::prohibited: return NSApplicationActivationPolicyProhibited;
  }
  return NSApplicationActivationPolicyAccessory;
}

}  // namespace

struct MacApplication::Native {
  id<NSObject> resignObserver = nil;
  // After AppKit's and Qt's own handling of the same notifications, which may re-level windows.
  NSMutableArray<id<NSObject>>* activationObservers = [NSMutableArray array];
  SerifaneAppleEventHandler* appleEvents = nil;
};

MacApplication::MacApplication() : native_(std::make_unique<Native>()) {
  // A menu-bar application lives on with no window open; closing an alert must not end it.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  native_->resignObserver = [NSNotificationCenter.defaultCenter addObserverForName:NSApplicationDidResignActiveNotification
                                                                            object:nil
                                                                             queue:NSOperationQueue.mainQueue
                                                                        usingBlock:^(NSNotification*) {
                                                                          resignedActive();
                                                                        }];
  NSNotificationName activationChanges[] = {NSApplicationDidBecomeActiveNotification,
                                           NSApplicationDidResignActiveNotification};
  for (NSNotificationName name : activationChanges) {
    [native_->activationObservers addObject:[NSNotificationCenter.defaultCenter addObserverForName:name
                                                                                          object:nil
                                                                                           queue:NSOperationQueue.mainQueue
                                                                                      usingBlock:^(NSNotification*) {
                                                                                        windowRoles_.activationChanged();
                                                                                      }]];
  }
}

MacApplication::~MacApplication() {
  [NSNotificationCenter.defaultCenter removeObserver:native_->resignObserver];
  for (id<NSObject> observer in native_->activationObservers) [NSNotificationCenter.defaultCenter removeObserver:observer];
  if (native_->appleEvents != nil) {
    NSAppleEventManager* manager = NSAppleEventManager.sharedAppleEventManager;
    [manager removeEventHandlerForEventClass:kCoreEventClass andEventID:kAEReopenApplication];
    [manager removeEventHandlerForEventClass:kCoreEventClass andEventID:kAEQuitApplication];
  }
}

void MacApplication::setActivationPolicy(platform::ActivationPolicy policy) {
  [NSApp setActivationPolicy:nativePolicy(policy)];
}

void MacApplication::activateIgnoringOtherApps() {
  // On every macOS: -activate (14) is a request the system may refuse unless Final Cut Pro
  // yielded first, and the search panel must get the keyboard. The older call is deprecated in
  // name only and still honoured.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
  [NSApp activateIgnoringOtherApps:YES];
#pragma clang diagnostic pop
}

void MacApplication::terminate() {
  if (terminating_) return;
  terminating_ = true;
  if (delegate_ != nullptr) delegate_->applicationWillTerminate();
  QCoreApplication::exit(0);
}

void MacApplication::setWindowRole(std::uintptr_t nativeWindow, platform::WindowRole role) {
  windowRoles_.setRole(nativeWindow, role);
}

void MacApplication::forgetWindow(std::uintptr_t nativeWindow) { windowRoles_.forget(nativeWindow); }

void MacApplication::orderFrontRegardless(std::uintptr_t nativeWindow, platform::ScreenPoint frameTopLeft) {
  windowRoles_.orderFrontRegardless(nativeWindow, frameTopLeft);
}

void MacApplication::orderOut(std::uintptr_t nativeWindow) { windowRoles_.orderOut(nativeWindow); }

std::unique_ptr<platform::StatusBarItem> MacApplication::makeStatusBarItem() {
  return std::make_unique<MacStatusBarItem>();
}

int MacApplication::run() {
  QTimer::singleShot(0, &context_, [this] {
    // Once AppKit has finished launching and installed its own handlers, which these replace.
    std::function<void()> reopen = [this] { reopenRequested(); };
    std::function<void()> quit = [this] { terminate(); };
    native_->appleEvents = [[SerifaneAppleEventHandler alloc] initWithReopen:std::move(reopen) quit:std::move(quit)];
    NSAppleEventManager* manager = NSAppleEventManager.sharedAppleEventManager;
    [manager setEventHandler:native_->appleEvents
                 andSelector:@selector(reopen:withReplyEvent:)
               forEventClass:kCoreEventClass
                  andEventID:kAEReopenApplication];
    [manager setEventHandler:native_->appleEvents
                 andSelector:@selector(quit:withReplyEvent:)
               forEventClass:kCoreEventClass
                  andEventID:kAEQuitApplication];
    if (delegate_ != nullptr) delegate_->applicationDidFinishLaunching();
  });
  return QCoreApplication::exec();
}

void MacApplication::reopenRequested() {
  if (delegate_ == nullptr || terminating_) return;
  bool hasVisibleWindows = false;
  for (NSWindow* window in NSApp.windows) hasVisibleWindows = hasVisibleWindows || window.visible;
  delegate_->applicationShouldHandleReopen(hasVisibleWindows);
}

void MacApplication::resignedActive() {
  if (delegate_ != nullptr && !terminating_) delegate_->applicationDidResignActive();
}

}  // namespace serifane::mac
