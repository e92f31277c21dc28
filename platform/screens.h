#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace serifane::platform {

// A rectangle in screen space: points, origin at the bottom-left corner of the primary screen,
// y growing upwards.
struct ScreenRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct Screen {
  ScreenRect frame;
  // The frame without the menu bar, the Dock and panels.
  ScreenRect visibleFrame;
};

using ScreenObserverId = std::uint64_t;

// The attached screens, and the one notification about them: their arrangement or sizes changed.
// Main thread only; observers are called on the main queue.
class Screens {
 public:
  virtual ~Screens() = default;

  // Primary screen first, then the others in the platform's order. Empty when none is attached.
  virtual std::vector<Screen> screens() const = 0;
  // Where the top-left corner of a window's frame goes, in the window system's own coordinates
  // (y down), for a frame with this bottom-left origin in screen space and this height.
  virtual ScreenPoint windowTopLeft(ScreenPoint frameOrigin, double frameHeight) const = 0;

  virtual ScreenObserverId addParametersObserver(std::function<void()> observer) = 0;
  virtual void removeParametersObserver(ScreenObserverId id) = 0;
};

}  // namespace serifane::platform
