#include "platform/mac/mac_status_bar_item.h"

#import <AppKit/AppKit.h>

#include <QMenu>

#include "platform/mac/ns_text.h"

namespace serifane::mac {

struct MacStatusBarItem::Native {
  NSStatusItem* item = nil;
};

MacStatusBarItem::MacStatusBarItem() : native_(std::make_unique<Native>()) {
  native_->item = [NSStatusBar.systemStatusBar statusItemWithLength:NSVariableStatusItemLength];
}

MacStatusBarItem::~MacStatusBarItem() {
  native_->item.menu = nil;
  [NSStatusBar.systemStatusBar removeStatusItem:native_->item];
}

void MacStatusBarItem::setTitle(const std::string& title) {
  NSString* text = nsStringOf(title);
  native_->item.button.title = text != nil ? text : @"";
}

void MacStatusBarItem::setToolTip(const std::string& toolTip) {
  native_->item.button.toolTip = nsStringOf(toolTip);
}

void MacStatusBarItem::setMenu(QMenu* menu) {
  // Qt's QCocoaMenu keeps the NSMenu in step with the QMenu's actions and is its delegate:
  // -menuWillOpen: emits the QMenu's aboutToShow, a chosen item triggers its QAction.
  native_->item.menu = menu != nullptr ? menu->toNSMenu() : nil;
}

}  // namespace serifane::mac
