#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string_view>

#include "platform/application.h"

namespace serifane::platform {

// What the Mac entries pin down about the process and its windows before and while they run,
// as plain data so that it is built and tested everywhere. The Mac entries only apply it.

// --- Switches of Qt's cocoa plugin, set before the application object exists -----------------

struct EnvironmentSwitch {
  std::string_view name;
  std::string_view value;
};

// For Typeloom (the QApplication):
// - QT_MAC_SET_RAISE_PROCESS=0: QCocoaWindow::raise() orders the window front and then, unless
//   this is 0, calls activateIgnoringOtherApps: on NSApp (read once, by qt_mac_resolveOption).
//   Any raise() of one of our windows would take the keyboard from Final Cut Pro.
// - QT_MAC_DISABLE_FOREGROUND_APPLICATION_TRANSFORM=1: QCocoaApplicationDelegate's
//   applicationDidFinishLaunching: activates the application when the variable is empty, which
//   would undo the watcher's launch "not activated" and pull Final Cut Pro out of front. Qt tests
//   the variable for emptiness, so any value other than the empty text switches it off.
std::span<const EnvironmentSwitch> macApplicationSwitches();

// Sets each switch through `set` (name, value), whatever the environment held before: a
// variable left over in the user's environment must not bring Qt's behaviour back.
void applySwitches(std::span<const EnvironmentSwitch> switches,
                   const std::function<void(std::string_view name, std::string_view value)>& set);

// --- The windows' roles, in AppKit's own numbers -------------------------------------------------

namespace appkit {
// NSWindowLevel values.
inline constexpr int kNormalWindowLevel = 0;
inline constexpr int kFloatingWindowLevel = 3;
inline constexpr int kModalPanelWindowLevel = 8;
// NSWindowCollectionBehavior bits.
inline constexpr std::uint64_t kCollectionMoveToActiveSpace = 1u << 1;
inline constexpr std::uint64_t kCollectionTransient = 1u << 3;
inline constexpr std::uint64_t kCollectionFullScreenPrimary = 1u << 7;
inline constexpr std::uint64_t kCollectionFullScreenAuxiliary = 1u << 8;
// NSWindowStyleMask bits.
inline constexpr std::uint64_t kStyleBorderless = 0;
inline constexpr std::uint64_t kStyleUtilityWindow = 1u << 4;
inline constexpr std::uint64_t kStyleNonactivatingPanel = 1u << 7;
}  // namespace appkit

// What the window system keeps for a window of a role. Every field is the adapter's alone: the
// toolkit's window flags and attributes say nothing of them on the Mac.
struct WindowTraits {
  int level = appkit::kNormalWindowLevel;
  std::uint64_t collectionBehavior = 0;
  bool hidesOnDeactivate = false;
  // The style mask the window is created with; nullopt where the toolkit's own is kept.
  std::optional<std::uint64_t> styleMaskAtCreation;
  bool opaque = true;
  bool hasShadow = true;
  bool darkAppearance = false;
  // Whether the window may become the key window (take the keyboard).
  bool becomesKey = false;
};

// Both roles float at level 3 above Final Cut Pro's windows, go to the active Space and beside a
// full-screen window (8 + 256) and stay when the application is deactivated. The overlay is a
// clear, shadowless, borderless panel created non-activating (style 128), which never takes the
// keyboard; the search panel is dark and takes it.
WindowTraits traitsOf(WindowRole role);

// The fields of one window that a role fixes, as the window system reports them now.
struct WindowState {
  int level = appkit::kNormalWindowLevel;
  std::uint64_t collectionBehavior = 0;
  bool hidesOnDeactivate = false;
};

// The fields that differ from the role's: what must be set again. Empty when the window holds its
// role. Ordering, visibility and the style mask are never part of it: a style bit that is not
// there at creation does not reach the window server by being set later, so it is not "fixed".
struct WindowDrift {
  std::optional<int> level;
  std::optional<std::uint64_t> collectionBehavior;
  std::optional<bool> hidesOnDeactivate;

  bool empty() const { return !level && !collectionBehavior && !hidesOnDeactivate; }
};
WindowDrift driftOf(WindowRole role, const WindowState& observed);

// The windows that have a role, and their keeping across changes of activation.
//
// Qt meddles with window levels on its own: QCocoaWindow::setWindowFlags() sets the level from
// the window flags (8 for a window that stays on top) and QNSWindow's applicationActivationChanged:
// sets level 0 on resign and the flags' level on become-active for every window it finds at level
// 0 or 3 that does not hide on deactivation. What an activation change may do to a window with a
// role: nothing. So after each change the keeper puts back every drifted field, and it never
// orders, shows, hides, moves or activates anything.
class WindowRoleKeeper final {
 public:
  // The window system's side, one window at a time.
  class Windows {
   public:
    virtual ~Windows() = default;
    // nullopt when the window is gone.
    virtual std::optional<WindowState> state(std::uintptr_t window) const = 0;
    virtual void correct(std::uintptr_t window, const WindowDrift& drift) = 0;
  };

  explicit WindowRoleKeeper(Windows& windows) : windows_(windows) {}

  void keep(std::uintptr_t window, WindowRole role);
  void forget(std::uintptr_t window) { roles_.erase(window); }
  // Puts every kept window back to its role; forgets windows that are gone. Returns how many
  // windows needed a correction.
  int reassert();
  // The application became or resigned active.
  int activationChanged() { return reassert(); }

  std::optional<WindowRole> roleOf(std::uintptr_t window) const;

 private:
  Windows& windows_;
  std::map<std::uintptr_t, WindowRole> roles_;
};

// --- The watcher's timer, as a system timer takes it --------------------------------------------

// A repeating timer's interval and leeway in nanoseconds, the leeway being the tolerance the
// system may add to each firing so that it can batch wake-ups. A non-positive interval becomes a
// tenth of a millisecond, as the other timers here; a negative tolerance none. An interval that
// is not a number counts as non-positive, a tolerance none; either beyond a year is a year.
struct SystemTimerTiming {
  std::int64_t intervalNanoseconds = 0;
  std::int64_t leewayNanoseconds = 0;
};
SystemTimerTiming systemTimerTiming(double intervalSeconds, double toleranceSeconds);
// A one-shot delay in nanoseconds; negative delays and delays that are not a number are none,
// delays beyond a year a year.
std::int64_t delayNanoseconds(double seconds);

}  // namespace serifane::platform
