#pragma once

// Points, sizes and rectangles with the platform's rectangle semantics: every measure reads the
// standardised rectangle (width and height never negative), containment includes the minimum
// edges and excludes the maximum ones, and rectangles that do not meet intersect in the null
// rectangle, whose width and height are 0. Rectangles that only touch meet in a rectangle of
// zero width or height. Pure values.
namespace serifane::geometry {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0;
  double height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  Point origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}
  constexpr Rect(Point origin_, Size size_) : origin(origin_), size(size_) {}

  // The result of intersecting rectangles that do not meet.
  static Rect null();
  bool isNull() const;
  Rect standardized() const;

  double minX() const;
  double midX() const;
  double maxX() const;
  double minY() const;
  double midY() const;
  double maxY() const;
  double width() const;
  double height() const;

  bool contains(Point point) const;
  bool intersects(const Rect& other) const;
  Rect intersection(const Rect& other) const;

  bool operator==(const Rect&) const = default;
};

}  // namespace serifane::geometry
