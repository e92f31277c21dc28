#include "geometry/screen_space.h"

#include <gtest/gtest.h>

namespace serifane::geometry {
namespace {

// A Mac: a laptop screen 1440 x 900 as the primary, with a larger screen to its left whose top
// edge is 180 points higher.
const Rect kLaptop{0, 0, 1440, 900};
const Rect kLeftScreenTopLeft{-1920, -180, 1920, 1080};
// A Linux desktop whose primary screen is not the leftmost one.
const Rect kPrimaryRightOfAnother{1920, 0, 2560, 1440};

TEST(ScreenSpace, ConvertsRectanglesOfRealArrangements) {
  const struct {
    const char* name;
    Rect primary;
    Rect topLeft;
    Rect screen;
  } rows[] = {
      {"the primary screen itself starts at the origin", kLaptop, kLaptop, {0, 0, 1440, 900}},
      {"a screen to the left of the primary has a negative origin", kLaptop, kLeftScreenTopLeft,
       {-1920, 0, 1920, 1080}},
      {"a popup near the top of the primary sits near the top of screen space", kLaptop, {1100, 150, 200, 22},
       {1100, 728, 200, 22}},
      {"a primary right of another screen still starts at the origin", kPrimaryRightOfAnother,
       kPrimaryRightOfAnother, {0, 0, 2560, 1440}},
      {"the screen left of such a primary lies at negative x, level with its bottom edge", kPrimaryRightOfAnother,
       {0, 0, 1920, 1080}, {-1920, 360, 1920, 1080}},
      {"negative extents are standardised", kLaptop, {300, 200, -100, -50}, {200, 700, 100, 50}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const ScreenSpace space(row.primary);
    EXPECT_EQ(space.fromTopLeft(row.topLeft), row.screen);
    EXPECT_EQ(space.toTopLeft(row.screen), row.topLeft.standardized());
  }
}

TEST(ScreenSpace, FlipsPointsAboutThePrimaryScreensEdges) {
  const struct {
    const char* name;
    Point topLeft;
    Point screen;
  } rows[] = {
      {"the primary's top-left corner is at the top of screen space", {0, 0}, {0, 900}},
      {"a point exactly on the primary's bottom edge is at screen space's origin", {0, 900}, {0, 0}},
      {"a point below the primary screen has a negative y", {10, 1000}, {10, -100}},
      {"a point on a screen above the primary lies above its height", {-5, -180}, {-5, 1080}},
  };
  const ScreenSpace space = ScreenSpace::withPrimaryAtOrigin(900);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(space.fromTopLeft(row.topLeft), row.screen);
    EXPECT_EQ(space.toTopLeft(row.screen), row.topLeft);
  }
}

TEST(ScreenSpace, WithoutScreensTheHeightIsZero) {
  const ScreenSpace space = ScreenSpace::withPrimaryAtOrigin(0);
  EXPECT_EQ(space.fromTopLeft(Point{1100, 161}), (Point{1100, -161}));
}

}  // namespace
}  // namespace serifane::geometry
