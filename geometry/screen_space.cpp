#include "geometry/screen_space.h"

namespace serifane::geometry {

ScreenSpace::ScreenSpace(const Rect& primaryFrame) : left_(primaryFrame.minX()), bottom_(primaryFrame.maxY()) {}

ScreenSpace ScreenSpace::withPrimaryAtOrigin(double primaryHeight) { return ScreenSpace(Rect{0, 0, 0, primaryHeight}); }

Point ScreenSpace::fromTopLeft(Point point) const { return {point.x - left_, bottom_ - point.y}; }

Point ScreenSpace::toTopLeft(Point point) const { return {point.x + left_, bottom_ - point.y}; }

Rect ScreenSpace::fromTopLeft(const Rect& rect) const {
  // The bottom edge in top-left space is the edge nearest screen space's origin.
  return {fromTopLeft(Point{rect.minX(), rect.maxY()}), Size{rect.width(), rect.height()}};
}

Rect ScreenSpace::toTopLeft(const Rect& rect) const {
  return {toTopLeft(Point{rect.minX(), rect.maxY()}), Size{rect.width(), rect.height()}};
}

}  // namespace serifane::geometry
