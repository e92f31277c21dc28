#include "app/screen_frames.h"

namespace serifane {

namespace {

geometry::Rect rectOf(const platform::ScreenRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

ScreenFrames ScreenFrames::of(const std::vector<platform::Screen>& screens) {
  ScreenFrames result;
  if (!screens.empty()) result.primaryHeight = screens.front().frame.height;
  for (const auto& screen : screens) {
    result.frames.push_back(rectOf(screen.frame));
    result.visibleFrames.push_back(rectOf(screen.visibleFrame));
  }
  return result;
}

}  // namespace serifane
