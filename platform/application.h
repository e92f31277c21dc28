#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/screens.h"

class QMenu;

namespace serifane::platform {

// The platform's activation policies, with their values.
enum class ActivationPolicy : int { regular = 0, accessory = 1, prohibited = 2 };

// How the window system is to treat one of the application's own windows, beyond what the
// toolkit's window flags say.
enum class WindowRole {
  // The floating "搜索" button: a borderless panel that never activates the application, floating
  // above normal windows, on every Space and beside full-screen windows, staying when the
  // application is deactivated; clear and without a shadow.
  overlayButton,
  // The search panel: a floating utility panel in the dark appearance, on every Space and beside
  // full-screen windows, staying when the application is deactivated.
  searchPanel,
};

// An item of the platform's status bar that draws its title as text.
class StatusBarItem {
 public:
  virtual ~StatusBarItem() = default;
  virtual void setTitle(const std::string& title) = 0;
  virtual void setToolTip(const std::string& toolTip) = 0;
  // The toolkit's menu becomes the item's own: a click opens it below the item as the platform
  // opens the menus of its status bar, tracked by the window system whichever application is
  // active, and the menu tells of its opening as it does for any of its openings
  // (QMenu::aboutToShow). Its entries stay the menu's: what is added or changed later shows
  // too. Not owned; nullptr detaches it.
  virtual void setMenu(QMenu* menu) = 0;
};

// What the application object tells its delegate. Called on the main queue.
class ApplicationDelegate {
 public:
  virtual void applicationDidFinishLaunching() = 0;
  virtual void applicationWillTerminate() = 0;
  // The user launched the application again while it runs.
  virtual bool applicationShouldHandleReopen(bool hasVisibleWindows) = 0;
  virtual void applicationDidResignActive() = 0;

 protected:
  ~ApplicationDelegate() = default;
};

// The process's application object. Main thread only.
class Application {
 public:
  virtual ~Application() = default;

  // Not owned; set before launching finishes.
  virtual void setDelegate(ApplicationDelegate* delegate) = 0;
  virtual void setActivationPolicy(ActivationPolicy policy) = 0;
  // Makes this application the active one, whatever application is in front.
  virtual void activateIgnoringOtherApps() = 0;
  // Ends the application once the delegate has heard applicationWillTerminate. Returns to the
  // caller, who does nothing more.
  virtual void terminate() = 0;

  // Tells the window system how to treat a window of the application; `nativeWindow` is the
  // handle the toolkit gives for it (QWidget::winId()), whose window must exist.
  virtual void setWindowRole(std::uintptr_t nativeWindow, WindowRole role) = 0;
  // The toolkit is about to destroy or replace a native window that was given a role: the window
  // system lets go of it, and nothing of it stays on the screen or in its keeping. Called while
  // the native window still exists.
  virtual void forgetWindow(std::uintptr_t nativeWindow) = 0;
  // Puts the window's frame with its top-left corner at `frameTopLeft` (as Screens::windowTopLeft
  // gives it) and orders it in front of the other windows of its level, whichever application is
  // active, without activating this one. The toolkit has already shown and moved its own window;
  // a window whose role the window system hosts itself (the overlay on the Mac) follows only this.
  virtual void orderFrontRegardless(std::uintptr_t nativeWindow, ScreenPoint frameTopLeft) = 0;
  // Takes the window off the screen, after the toolkit hid its own.
  virtual void orderOut(std::uintptr_t nativeWindow) = 0;
  // An item in the status bar with a text title; nullptr where the status bar shows only icons,
  // whose title the toolkit's tray icon then draws as an image.
  virtual std::unique_ptr<StatusBarItem> makeStatusBarItem() = 0;
};

}  // namespace serifane::platform
