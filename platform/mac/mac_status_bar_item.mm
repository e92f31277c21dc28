#include "platform/mac/mac_status_bar_item.h"

#import <AppKit/AppKit.h>

#include <utility>

#include "geometry/screen_space.h"
#include "platform/mac/ns_text.h"

// The target of the item's button: it turns a click into the point below the item.
@interface SerifaneStatusBarTarget : NSObject
- (void)setHandler:(std::function<void(serifane::platform::ScreenPoint)>)handler;
- (void)clicked:(id)sender;
@end

@implementation SerifaneStatusBarTarget {
  std::function<void(serifane::platform::ScreenPoint)> _handler;
}

- (void)setHandler:(std::function<void(serifane::platform::ScreenPoint)>)handler {
  _handler = std::move(handler);
}

- (void)clicked:(id)sender {
  NSView* button = sender;
  NSWindow* window = button.window;
  if (!_handler || window == nil) return;
  const NSRect onScreen = [window convertRectToScreen:[button convertRect:button.bounds toView:nil]];
  // Qt's coordinates put the primary screen's top-left corner at the origin.
  NSScreen* primary = NSScreen.screens.firstObject;
  const auto space = serifane::geometry::ScreenSpace::withPrimaryAtOrigin(primary != nil ? NSHeight(primary.frame) : 0);
  const serifane::geometry::Point menuOrigin = space.toTopLeft(serifane::geometry::Point{NSMinX(onScreen), NSMinY(onScreen)});
  _handler({menuOrigin.x, menuOrigin.y});
}

@end

namespace serifane::mac {

struct MacStatusBarItem::Native {
  NSStatusItem* item = nil;
  SerifaneStatusBarTarget* target = nil;
};

MacStatusBarItem::MacStatusBarItem() : native_(std::make_unique<Native>()) {
  native_->item = [NSStatusBar.systemStatusBar statusItemWithLength:NSVariableStatusItemLength];
  native_->target = [[SerifaneStatusBarTarget alloc] init];
  NSStatusBarButton* button = native_->item.button;
  button.target = native_->target;
  button.action = @selector(clicked:);
  // Menus of the status bar open as the mouse goes down.
  [button sendActionOn:NSEventMaskLeftMouseDown];
}

MacStatusBarItem::~MacStatusBarItem() { [NSStatusBar.systemStatusBar removeStatusItem:native_->item]; }

void MacStatusBarItem::setTitle(const std::string& title) {
  NSString* text = nsStringOf(title);
  native_->item.button.title = text != nil ? text : @"";
}

void MacStatusBarItem::setToolTip(const std::string& toolTip) {
  native_->item.button.toolTip = nsStringOf(toolTip);
}

void MacStatusBarItem::setClickHandler(std::function<void(platform::ScreenPoint menuOrigin)> handler) {
  [native_->target setHandler:std::move(handler)];
}

}  // namespace serifane::mac
