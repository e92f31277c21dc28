#pragma once

#include <cstdint>
#include <memory>

#include "platform/application.h"

namespace serifane::mac {

// The AppKit side of the windows' roles (platform/mac_process_settings.h has their numbers).
//
// The overlay is hosted in an NSPanel of our own, created with the non-activating style from the
// start: the window server takes that bit from the window's creation, and Qt creates its own
// panels from the window flags alone (QCocoaWindow::createNSWindow, windowStyleMask()), so a bit
// added to Qt's panel afterwards would not be there when it matters, and Qt 6.8's setWindowFlags()
// wipes it again. Qt's view (QWidget::winId()) moves into our panel as a subview; Qt then treats
// the window as embedded (QCocoaWindow::isEmbedded: a top-level QWindow in a non-Qt NSWindow) and
// never touches the panel's level, style, ordering or activation. Qt still draws the button and
// delivers its clicks; the panel goes where orderFrontRegardless puts it. When Qt replaces the
// platform window, the old view leaves its panel (forget) and the new one gets a panel of its own
// (setRole).
//
// The search panel stays Qt's own panel with the role's level, behaviour and appearance. After
// every change of activation the roles are put back (WindowRoleKeeper). Main thread only.
class MacWindowRoles final {
 public:
  MacWindowRoles();
  ~MacWindowRoles();
  MacWindowRoles(const MacWindowRoles&) = delete;
  MacWindowRoles& operator=(const MacWindowRoles&) = delete;

  void setRole(std::uintptr_t nativeWindow, platform::WindowRole role);
  // Lets go of a window: its panel, if it has one, is taken off the screen without Qt's view, and
  // the role is no longer kept.
  void forget(std::uintptr_t nativeWindow);
  void orderFrontRegardless(std::uintptr_t nativeWindow, platform::ScreenPoint frameTopLeft);
  void orderOut(std::uintptr_t nativeWindow);
  // The application became or resigned active.
  void activationChanged();

 private:
  struct Native;
  const std::unique_ptr<Native> native_;
};

}  // namespace serifane::mac
