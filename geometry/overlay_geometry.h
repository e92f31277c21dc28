#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "geometry/rect.h"

namespace serifane::geometry {

// Where the overlay button and the search panel go, and whether a popup lies in the visible part
// of its container. Pure: every screen fact is an argument and nothing reads the display.
//
// Two spaces meet here, both in points. Accessibility space (the popup's frame) has its origin at
// the top-left corner of the primary screen with y downwards; screen space (screen frames,
// visible frames, window origins) has it at the bottom-left corner with y upwards. A point
// (x, y) of accessibility space is (x, H - y) on screen, H being the primary screen's height.
// Screen frames and visible frames are parallel lists, primary screen first.
class OverlayGeometry final {
 public:
  OverlayGeometry() = delete;

  // The overlay's right edge sits this far left of the popup.
  static constexpr double kOverlayGap = 7;
  // Keeps the overlay off the edges of the visible frame.
  static constexpr double kOverlayInset = 4;
  // The panel's top edge sits this far below the popup's bottom edge.
  static constexpr double kPanelGap = 8;
  static constexpr double kPanelInset = 8;

  // The first screen containing the point; else the only screen; else the nearest one, the
  // lowest index winning a tie. None without screens.
  static std::optional<std::size_t> screenIndex(Point containing, const std::vector<Rect>& screenFrames);

  // Bottom-left origin of the overlay window: left of the popup, centred on it vertically, kept
  // inside the visible frame of the popup's screen (unclamped when that frame is missing).
  static Point overlayOrigin(const Rect& axTarget, Size overlaySize, double primaryScreenHeight,
                             const std::vector<Rect>& screenFrames, const std::vector<Rect>& visibleFrames);

  // Bottom-left origin of the panel window: under the popup, right edges aligned, kept inside
  // the visible frame of the popup's screen. None when that screen has no visible frame.
  static std::optional<Point> panelOrigin(const Rect& axTarget, Size panelSize, double primaryScreenHeight,
                                          const std::vector<Rect>& screenFrames,
                                          const std::vector<Rect>& visibleFrames);

  // Whether a non-empty rectangle has its vertical centre inside the container's vertical
  // extent. An absent or empty container (zero width or height) does not constrain.
  static bool isTargetVisible(const Rect& rect, const std::optional<Rect>& container);
};

}  // namespace serifane::geometry
