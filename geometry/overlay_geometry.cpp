#include "geometry/overlay_geometry.h"

#include <algorithm>

namespace serifane::geometry {

namespace {

// Low bound first, then the high bound, so that lo wins when hi lies below it.
double clamp(double value, double lo, double hi) {
  const double raised = value <= lo ? lo : value;
  return hi < raised ? hi : raised;
}

double squaredDistance(Point point, const Rect& frame) {
  const double dx = point.x - clamp(point.x, frame.minX(), frame.maxX());
  const double dy = point.y - clamp(point.y, frame.minY(), frame.maxY());
  return dx * dx + dy * dy;
}

// The popup's centre in screen space.
Point screenCentre(const Rect& axTarget, double primaryScreenHeight) {
  return {axTarget.midX(), primaryScreenHeight - axTarget.midY()};
}

// The visible frame of the screen holding the popup's centre, when there is one.
std::optional<Rect> visibleFrameFor(const Rect& axTarget, double primaryScreenHeight,
                                    const std::vector<Rect>& screenFrames, const std::vector<Rect>& visibleFrames) {
  const auto index = OverlayGeometry::screenIndex(screenCentre(axTarget, primaryScreenHeight), screenFrames);
  if (!index || *index >= visibleFrames.size()) return std::nullopt;
  return visibleFrames[*index];
}

Point clampedInto(Point origin, Size size, const Rect& visible, double inset) {
  const double loX = visible.minX() + inset;
  const double hiX = std::max(loX, visible.maxX() - size.width - inset);
  const double loY = visible.minY() + inset;
  const double hiY = std::max(loY, visible.maxY() - size.height - inset);
  return {clamp(origin.x, loX, hiX), clamp(origin.y, loY, hiY)};
}

}  // namespace

std::optional<std::size_t> OverlayGeometry::screenIndex(Point containing, const std::vector<Rect>& screenFrames) {
  if (screenFrames.empty()) return std::nullopt;
  for (std::size_t i = 0; i < screenFrames.size(); ++i) {
    if (screenFrames[i].contains(containing)) return i;
  }
  if (screenFrames.size() == 1) return 0;
  std::size_t best = 0;
  double bestDistance = squaredDistance(containing, screenFrames[0]);
  for (std::size_t i = 1; i < screenFrames.size(); ++i) {
    const double distance = squaredDistance(containing, screenFrames[i]);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

Point OverlayGeometry::overlayOrigin(const Rect& axTarget, Size overlaySize, double primaryScreenHeight,
                                     const std::vector<Rect>& screenFrames, const std::vector<Rect>& visibleFrames) {
  const Point origin{axTarget.minX() - overlaySize.width - kOverlayGap,
                     (primaryScreenHeight - axTarget.midY()) - overlaySize.height * 0.5};
  const auto visible = visibleFrameFor(axTarget, primaryScreenHeight, screenFrames, visibleFrames);
  if (!visible) return origin;
  return clampedInto(origin, overlaySize, *visible, kOverlayInset);
}

std::optional<Point> OverlayGeometry::panelOrigin(const Rect& axTarget, Size panelSize, double primaryScreenHeight,
                                                  const std::vector<Rect>& screenFrames,
                                                  const std::vector<Rect>& visibleFrames) {
  const auto visible = visibleFrameFor(axTarget, primaryScreenHeight, screenFrames, visibleFrames);
  if (!visible) return std::nullopt;
  const Point origin{axTarget.maxX() - panelSize.width,
                     primaryScreenHeight - axTarget.maxY() - panelSize.height - kPanelGap};
  return clampedInto(origin, panelSize, *visible, kPanelInset);
}

bool OverlayGeometry::isTargetVisible(const Rect& rect, const std::optional<Rect>& container) {
  if (!(rect.width() > 0) || !(rect.height() > 0)) return false;
  if (!container) return true;
  if (!(container->width() > 0) || !(container->height() > 0)) return true;
  if (!rect.intersects(*container)) return false;
  return container->minY() <= rect.midY() && rect.midY() <= container->maxY();
}

}  // namespace serifane::geometry
