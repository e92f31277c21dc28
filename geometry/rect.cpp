#include "geometry/rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace serifane::geometry {

Rect Rect::null() {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  return {infinity, infinity, 0, 0};
}

bool Rect::isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }

Rect Rect::standardized() const {
  if (isNull()) return null();
  Rect result = *this;
  if (result.size.width < 0) {
    result.origin.x += result.size.width;
    result.size.width = -result.size.width;
  }
  if (result.size.height < 0) {
    result.origin.y += result.size.height;
    result.size.height = -result.size.height;
  }
  return result;
}

double Rect::minX() const { return standardized().origin.x; }
double Rect::midX() const { return minX() + width() / 2; }
double Rect::maxX() const { return minX() + width(); }
double Rect::minY() const { return standardized().origin.y; }
double Rect::midY() const { return minY() + height() / 2; }
double Rect::maxY() const { return minY() + height(); }
double Rect::width() const { return isNull() ? 0 : std::abs(size.width); }
double Rect::height() const { return isNull() ? 0 : std::abs(size.height); }

bool Rect::contains(Point point) const {
  if (isNull()) return false;
  return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
}

bool Rect::intersects(const Rect& other) const { return !intersection(other).isNull(); }

Rect Rect::intersection(const Rect& other) const {
  if (isNull() || other.isNull()) return null();
  const double left = std::max(minX(), other.minX());
  const double right = std::min(maxX(), other.maxX());
  const double top = std::max(minY(), other.minY());
  const double bottom = std::min(maxY(), other.maxY());
  // Touching edges still meet, in a rectangle of zero extent.
  if (left > right || top > bottom) return null();
  return {left, top, right - left, bottom - top};
}

}  // namespace serifane::geometry
