#include "platform/mac/mac_window_roles.h"

#import <AppKit/AppKit.h>

#include <cstdio>
#include <map>

#include "geometry/screen_space.h"
#include "platform/mac_process_settings.h"

namespace serifane::mac {

namespace {

NSView* viewOf(std::uintptr_t nativeWindow) { return (__bridge NSView*)reinterpret_cast<void*>(nativeWindow); }

// Level, collection behaviour and staying on deactivation: what a role keeps across activation.
void applyKeptTraits(NSWindow* window, const platform::WindowDrift& drift) {
  // The collection behaviour before the level: AppKit checks the two together when the level
  // changes.
  if (drift.collectionBehavior) {
    window.collectionBehavior = static_cast<NSWindowCollectionBehavior>(*drift.collectionBehavior);
  }
  if (drift.level) window.level = static_cast<NSWindowLevel>(*drift.level);
  if (drift.hidesOnDeactivate) window.hidesOnDeactivate = *drift.hidesOnDeactivate;
}

platform::WindowDrift allTraitsOf(platform::WindowRole role) {
  const platform::WindowTraits traits = platform::traitsOf(role);
  return {traits.level, traits.collectionBehavior, traits.hidesOnDeactivate};
}

// A panel that is created non-activating and borderless, and never becomes key, with Qt's view
// in it. Says so on standard error when the view did not arrive there: the button would not show,
// and clicks on it would go to the window below.
NSPanel* makeOverlayPanel(NSView* qtView) {
  const platform::WindowTraits traits = platform::traitsOf(platform::WindowRole::overlayButton);
  const NSRect content = NSMakeRect(0, 0, NSWidth(qtView.frame), NSHeight(qtView.frame));
  NSPanel* panel = [[NSPanel alloc] initWithContentRect:content
                                              styleMask:static_cast<NSWindowStyleMask>(*traits.styleMaskAtCreation)
                                                backing:NSBackingStoreBuffered
                                                  defer:NO];
  panel.releasedWhenClosed = NO;
  panel.becomesKeyOnlyIfNeeded = YES;
  panel.opaque = traits.opaque;
  panel.backgroundColor = NSColor.clearColor;
  panel.hasShadow = traits.hasShadow;
  applyKeptTraits(panel, allTraitsOf(platform::WindowRole::overlayButton));
  NSView* host = [[NSView alloc] initWithFrame:content];
  panel.contentView = host;
  // Qt's own panel, which Qt keeps unseen until the window goes, gives the view up first. AppKit
  // leaves a window's contentView pointing at a view that moved elsewhere (the reason
  // QCocoaWindow::recreateWindowIfNeeded clears it itself), and replacing the content view
  // afterwards could take the view out of whatever holds it by then: our panel.
  NSWindow* qtWindow = qtView.window;
  if (qtWindow != nil && qtWindow.contentView == qtView) qtWindow.contentView = [[NSView alloc] initWithFrame:content];
  [host addSubview:qtView];
  qtView.frame = host.bounds;
  if (qtView.window != panel) {
    std::fprintf(stderr,
                 "Serifane: the \"搜索\" button's view did not arrive in its own panel (it is in %s): the button will "
                 "not show\n",
                 qtView.window != nil ? qtView.window.className.UTF8String : "no window");
  }
  return panel;
}

}  // namespace

struct MacWindowRoles::Native final : platform::WindowRoleKeeper::Windows {
  // Our own panels, by the Qt view they host.
  std::map<std::uintptr_t, NSPanel*> hosts;
  platform::WindowRoleKeeper keeper{*this};

  NSWindow* windowOf(std::uintptr_t nativeWindow) const {
    const auto hosted = hosts.find(nativeWindow);
    if (hosted != hosts.end()) return hosted->second;
    return viewOf(nativeWindow).window;
  }

  std::optional<platform::WindowState> state(std::uintptr_t nativeWindow) const override {
    NSWindow* window = windowOf(nativeWindow);
    if (window == nil) return std::nullopt;
    return platform::WindowState{static_cast<int>(window.level), static_cast<std::uint64_t>(window.collectionBehavior),
                                 static_cast<bool>(window.hidesOnDeactivate)};
  }

  void correct(std::uintptr_t nativeWindow, const platform::WindowDrift& drift) override {
    if (NSWindow* window = windowOf(nativeWindow)) applyKeptTraits(window, drift);
  }
};

MacWindowRoles::MacWindowRoles() : native_(std::make_unique<Native>()) {}

MacWindowRoles::~MacWindowRoles() {
  for (auto& [view, panel] : native_->hosts) [panel orderOut:nil];
}

void MacWindowRoles::setRole(std::uintptr_t nativeWindow, platform::WindowRole role) {
  NSView* view = viewOf(nativeWindow);
  if (view == nil) return;
  switch (role) {
    case platform::WindowRole::overlayButton:
      if (native_->hosts.count(nativeWindow) == 0) native_->hosts[nativeWindow] = makeOverlayPanel(view);
      break;
    case platform::WindowRole::searchPanel:
      if (NSWindow* window = view.window) {
        window.appearance = [NSAppearance appearanceNamed:NSAppearanceNameDarkAqua];
      }
      break;
  }
  native_->keeper.keep(nativeWindow, role);
}

void MacWindowRoles::forget(std::uintptr_t nativeWindow) {
  const auto hosted = native_->hosts.find(nativeWindow);
  if (hosted != native_->hosts.end()) {
    NSPanel* panel = hosted->second;
    [panel orderOut:nil];
    // Qt's view, which the panel holds: Qt releases it as it destroys the native window.
    for (NSView* view in [panel.contentView.subviews copy]) [view removeFromSuperview];
    native_->hosts.erase(hosted);
  }
  native_->keeper.forget(nativeWindow);
}

void MacWindowRoles::orderFrontRegardless(std::uintptr_t nativeWindow, platform::ScreenPoint frameTopLeft) {
  NSWindow* window = native_->windowOf(nativeWindow);
  if (window == nil) return;
  // Qt's coordinates put the primary screen's top-left corner at the origin, y down.
  NSScreen* primary = NSScreen.screens.firstObject;
  const auto space = geometry::ScreenSpace::withPrimaryAtOrigin(primary != nil ? NSHeight(primary.frame) : 0);
  const geometry::Point topLeft = space.fromTopLeft(geometry::Point{frameTopLeft.x, frameTopLeft.y});
  [window setFrameTopLeftPoint:NSMakePoint(topLeft.x, topLeft.y)];
  // In front of the other windows of its level whichever application is active, activating none.
  [window orderFrontRegardless];
}

void MacWindowRoles::orderOut(std::uintptr_t nativeWindow) {
  if (NSWindow* window = native_->windowOf(nativeWindow)) [window orderOut:nil];
}

void MacWindowRoles::activationChanged() { native_->keeper.activationChanged(); }

}  // namespace serifane::mac
