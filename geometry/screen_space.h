#pragma once

#include "geometry/rect.h"

namespace serifane::geometry {

// Where the window system's two kinds of coordinates meet, both in points. Screen space (Cocoa's:
// screen frames, window origins) has its origin at the bottom-left corner of the primary screen,
// y up. Top-left space (accessibility's, and Qt's global coordinates) has y down, with the
// primary screen's top-left corner wherever that space puts it: at (0, 0) for accessibility and
// on the Mac, anywhere on a Linux desktop whose primary screen is not the leftmost. Pure: the
// primary screen's frame is the only fact it needs, and it is passed in.
class ScreenSpace final {
 public:
  // primaryFrame: the primary screen's frame in top-left space.
  explicit ScreenSpace(const Rect& primaryFrame);
  // Accessibility's arrangement: the primary screen's top-left corner at (0, 0), its height H.
  static ScreenSpace withPrimaryAtOrigin(double primaryHeight);

  Point fromTopLeft(Point point) const;
  Point toTopLeft(Point point) const;
  // A rectangle keeps its size; its corner nearest the origin of the target space becomes its
  // origin there. The result is standardised.
  Rect fromTopLeft(const Rect& rect) const;
  Rect toTopLeft(const Rect& rect) const;

 private:
  // The primary screen's top-left corner and its bottom edge in top-left space.
  double left_;
  double bottom_;
};

}  // namespace serifane::geometry
