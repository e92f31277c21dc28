#include "geometry/rect.h"

#include <gtest/gtest.h>

namespace serifane::geometry {
namespace {

TEST(Rect, MeasuresTheStandardisedRectangle) {
  const Rect flipped{110, 50, -100, -40};
  EXPECT_EQ(flipped.minX(), 10);
  EXPECT_EQ(flipped.maxX(), 110);
  EXPECT_EQ(flipped.midY(), 30);
  EXPECT_EQ(flipped.width(), 100);
  EXPECT_EQ(flipped.height(), 40);
  EXPECT_EQ(flipped.standardized(), (Rect{10, 10, 100, 40}));
}

TEST(Rect, ContainsItsMinimumEdgesButNotItsMaximumEdges) {
  const struct {
    const char* name;
    Point point;
    bool contained;
  } rows[] = {
      {"the origin corner is inside", {0, 0}, true},
      {"a point on the maximum x edge is outside", {100, 10}, false},
      {"a point on the maximum y edge is outside", {10, 50}, false},
      {"a point just inside the maximum corner is inside", {99.5, 49.5}, true},
  };
  const Rect rect{0, 0, 100, 50};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(rect.contains(row.point), row.contained);
  }
  EXPECT_FALSE((Rect{5, 5, 0, 10}).contains({5, 6})) << "a rectangle of zero width contains nothing";
}

TEST(Rect, IntersectionFollowsThePlatform) {
  const struct {
    const char* name;
    Rect a;
    Rect b;
    bool intersects;
    Rect expected;
  } rows[] = {
      {"overlapping rectangles meet in their common part", {0, 0, 100, 100}, {50, 60, 100, 100}, true, {50, 60, 50, 40}},
      {"rectangles sharing an edge meet in a zero-width rectangle", {0, 0, 10, 10}, {10, 0, 10, 10}, true, {10, 0, 0, 10}},
      {"disjoint rectangles meet in the null rectangle", {0, 0, 10, 10}, {20, 20, 10, 10}, false, Rect::null()},
      {"flipped rectangles are standardised first", {100, 100, -100, -100}, {50, 50, 10, 10}, true, {50, 50, 10, 10}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.a.intersects(row.b), row.intersects);
    const Rect meet = row.a.intersection(row.b);
    EXPECT_EQ(meet.isNull(), row.expected.isNull());
    if (!meet.isNull()) {
      EXPECT_EQ(meet, row.expected);
    }
  }
  EXPECT_EQ(Rect::null().width(), 0);
  EXPECT_EQ(Rect::null().height(), 0);
}

}  // namespace
}  // namespace serifane::geometry
