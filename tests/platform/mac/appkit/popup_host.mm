// A small AppKit program with the accessibility surface of Final Cut Pro's text inspector: a
// window whose inspector (a group) holds a group with the tab button, an AXCheckBox described
// "Text Inspector", and a scroll area whose group holds a real NSPopUpButton described "Font
// Family" listing the first COUNT families of FILE.
//
//   serifane_popup_host FILE COUNT
//
// Prints "ready" on standard output once its window is on screen, then runs until it is
// terminated. Choosing an item of the popup prints "chose <family>".
#import <AppKit/AppKit.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

@interface SerifaneHostChoice : NSObject
- (void)chose:(NSPopUpButton*)sender;
@end

@implementation SerifaneHostChoice
- (void)chose:(NSPopUpButton*)sender {
  std::printf("chose %s\n", sender.titleOfSelectedItem.UTF8String);
  std::fflush(stdout);
}
@end

namespace {

std::vector<std::string> firstLines(const char* path, long count) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; static_cast<long>(lines.size()) < count && std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

NSView* group(NSRect frame) {
  NSView* view = [[NSView alloc] initWithFrame:frame];
  view.accessibilityElement = YES;
  view.accessibilityRole = NSAccessibilityGroupRole;
  return view;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: serifane_popup_host FILE COUNT\n");
    return 2;
  }
  const std::vector<std::string> families = firstLines(argv[1], std::strtol(argv[2], nullptr, 10));
  if (families.empty()) {
    std::fprintf(stderr, "serifane_popup_host: no families in %s\n", argv[1]);
    return 2;
  }
  @autoreleasepool {
    NSApplication* application = NSApplication.sharedApplication;
    [application setActivationPolicy:NSApplicationActivationPolicyAccessory];

    NSWindow* window = [[NSWindow alloc] initWithContentRect:NSMakeRect(200, 200, 420, 360)
                                                   styleMask:NSWindowStyleMaskTitled
                                                     backing:NSBackingStoreBuffered
                                                       defer:NO];
    window.title = @"Serifane popup host";
    window.releasedWhenClosed = NO;
    NSView* inspector = group(NSMakeRect(0, 0, 420, 360));

    NSView* tabs = group(NSMakeRect(0, 320, 420, 40));
    NSButton* tab = [NSButton checkboxWithTitle:@"" target:nil action:nil];
    tab.frame = NSMakeRect(10, 8, 24, 24);
    tab.accessibilityLabel = @"Text Inspector";
    [tabs addSubview:tab];
    [inspector addSubview:tabs];

    // The document is taller than the scroll area, which shows its bottom, where the popup is.
    NSScrollView* scroll = [[NSScrollView alloc] initWithFrame:NSMakeRect(0, 0, 420, 310)];
    scroll.hasVerticalScroller = YES;
    NSView* document = group(NSMakeRect(0, 0, 400, 600));
    NSPopUpButton* popup = [[NSPopUpButton alloc] initWithFrame:NSMakeRect(120, 40, 240, 26) pullsDown:NO];
    for (const std::string& family : families) {
      NSString* title = [[NSString alloc] initWithBytes:family.data() length:family.size() encoding:NSUTF8StringEncoding];
      if (title == nil) continue;
      // Appended as items: -addItemWithTitle: would drop a title it has already.
      [popup.menu addItem:[[NSMenuItem alloc] initWithTitle:title action:nil keyEquivalent:@""]];
    }
    [popup selectItemAtIndex:0];
    popup.accessibilityLabel = @"Font Family";
    SerifaneHostChoice* choice = [[SerifaneHostChoice alloc] init];
    popup.target = choice;
    popup.action = @selector(chose:);
    [document addSubview:popup];
    scroll.documentView = document;
    [inspector addSubview:scroll];

    window.contentView = inspector;
    [window makeKeyAndOrderFront:nil];
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
    [application activateIgnoringOtherApps:YES];
#pragma clang diagnostic pop
    std::printf("ready\n");
    std::fflush(stdout);
    [application run];
  }
  return 0;
}
