#pragma once

#include <vector>

#include "geometry/rect.h"
#include "platform/screens.h"

namespace serifane {

// The screen facts the overlay and the panel are placed with: the primary screen's height (0
// without screens) and every screen's frame and visible frame, in the platform's order.
struct ScreenFrames {
  double primaryHeight = 0;
  std::vector<geometry::Rect> frames;
  std::vector<geometry::Rect> visibleFrames;

  static ScreenFrames of(const std::vector<platform::Screen>& screens);
};

}  // namespace serifane
