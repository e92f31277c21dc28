#include "geometry/overlay_geometry.h"

#include <gtest/gtest.h>

namespace serifane::geometry {
namespace {

// A 1440x900 primary screen with the menu bar (25) and a Dock (70) taken from its visible frame,
// and a 1920x1080 screen to its left whose origin is negative in both directions.
constexpr double kPrimaryHeight = 900;
const Rect kPrimary{0, 0, 1440, 900};
const Rect kPrimaryVisible{0, 70, 1440, 805};
const Rect kLeft{-1920, -180, 1920, 1080};
const Rect kLeftVisible{-1920, -180, 1920, 1055};

const Size kOverlay{60, 22};
const Size kPanel{320, 400};

TEST(ScreenIndex, ChoosesByContainmentThenByDistance) {
  const struct {
    const char* name;
    Point point;
    std::vector<Rect> screens;
    std::optional<std::size_t> expected;
  } rows[] = {
      {"no screens give no index", {10, 10}, {}, std::nullopt},
      {"a point inside the second screen picks it", {-500, 800}, {kPrimary, kLeft}, 1},
      {"a point on the maximum x edge belongs to the neighbour starting there",
       {0, 100},
       {kLeft, kPrimary},
       1},
      {"a point outside the only screen still picks it", {5000, 5000}, {kPrimary}, 0},
      {"a point in a gap picks the nearer screen", {1500, 100}, {{0, 0, 1440, 900}, {1600, 0, 800, 600}}, 0},
      {"a point in a gap picks the nearer screen, listed second", {1580, 100}, {{0, 0, 1440, 900}, {1600, 0, 800, 600}}, 1},
      {"at equal distance the screen listed first wins", {1520, 100}, {{0, 0, 1440, 900}, {1600, 0, 800, 600}}, 0},
      {"distance counts both axes", {1500, 1000}, {{0, 0, 1440, 900}, {1600, 950, 800, 600}}, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(OverlayGeometry::screenIndex(row.point, row.screens), row.expected);
  }
}

// A popup on an arrangement of screens, and where the window should go.
struct PlacementRow {
  const char* name;
  Rect popup;
  double primaryHeight;
  std::vector<Rect> screens;
  std::vector<Rect> visible;
  std::optional<Point> expected;
};

TEST(OverlayOrigin, StandsLeftOfThePopupInsideTheVisibleFrame) {
  const PlacementRow rows[] = {
      {"beside a popup in the middle of the screen, centred on it",
       {1100, 150, 200, 22}, kPrimaryHeight, {kPrimary}, {kPrimaryVisible}, Point{1033, 728}},
      {"without screens the position is not clamped",
       {1100, 150, 200, 22}, 0, {}, {}, Point{1033, -172}},
      {"a popup at the far left pushes the overlay to the inset, over the popup",
       {2, 150, 200, 22}, kPrimaryHeight, {kPrimary}, {kPrimaryVisible}, Point{4, 728}},
      {"a popup under the menu bar keeps the overlay below the visible frame's top",
       {600, 0, 200, 10}, kPrimaryHeight, {kPrimary}, {kPrimaryVisible}, Point{533, 849}},
      {"a popup on a second screen with a negative origin uses that screen",
       {-1000, 500, 200, 22}, kPrimaryHeight, {kPrimary, kLeft}, {kPrimaryVisible, kLeftVisible}, Point{-1067, 378}},
      {"a visible frame narrower than the overlay and its insets puts it at the left inset",
       {10, 150, 20, 22}, kPrimaryHeight, {{0, 0, 50, 900}}, {{0, 70, 50, 805}}, Point{4, 728}},
      {"a screen without a visible frame leaves the position unclamped",
       {-1000, 500, 200, 22}, kPrimaryHeight, {kPrimary, kLeft}, {kPrimaryVisible}, Point{-1067, 378}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(OverlayGeometry::overlayOrigin(row.popup, kOverlay, row.primaryHeight, row.screens, row.visible),
              row.expected.value());
  }
}

TEST(PanelOrigin, HangsUnderThePopupInsideTheVisibleFrame) {
  const PlacementRow rows[] = {
      {"right edges aligned, 8 points under the popup", {1100, 150, 200, 22}, kPrimaryHeight, {kPrimary},
       {kPrimaryVisible}, Point{980, 320}},
      {"no screens give no origin", {1100, 150, 200, 22}, 0, {}, {}, std::nullopt},
      {"a popup near the bottom raises the panel over it", {1100, 800, 200, 22}, kPrimaryHeight, {kPrimary},
       {kPrimaryVisible}, Point{980, 78}},
      {"a popup near the left edge keeps the panel inside", {10, 150, 100, 22}, kPrimaryHeight, {kPrimary},
       {kPrimaryVisible}, Point{8, 320}},
      {"a popup on the second screen uses that screen's visible frame", {-400, 100, 200, 22}, kPrimaryHeight,
       {kPrimary, kLeft}, {kPrimaryVisible, kLeftVisible}, Point{-520, 370}},
      {"a screen without a visible frame gives no origin", {-400, 100, 200, 22}, kPrimaryHeight, {kPrimary, kLeft},
       {kPrimaryVisible}, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(OverlayGeometry::panelOrigin(row.popup, kPanel, row.primaryHeight, row.screens, row.visible),
              row.expected);
  }
}

TEST(IsTargetVisible, NeedsTheVerticalCentreInsideANonEmptyContainer) {
  const Rect container{1000, 100, 400, 300};
  const struct {
    const char* name;
    Rect rect;
    std::optional<Rect> container;
    bool visible;
  } rows[] = {
      {"a rectangle inside its container is visible", {1100, 150, 200, 22}, container, true},
      {"a rectangle of zero height is never visible", {1100, 150, 200, 0}, std::nullopt, false},
      {"a rectangle of zero width is never visible", {1100, 150, 0, 22}, container, false},
      {"without a container any non-empty rectangle is visible", {-5000, -5000, 10, 10}, std::nullopt, true},
      {"a container of zero height does not constrain", {-5000, -5000, 10, 10}, Rect{0, 0, 100, 0}, true},
      {"the empty intersection of disjoint areas does not constrain", {-5000, -5000, 10, 10}, Rect::null(), true},
      {"a rectangle disjoint from its container is hidden", {1100, 500, 200, 22}, container, false},
      {"a rectangle beside its container, its centre level with the band, is hidden", {1500, 150, 200, 22}, container,
       false},
      {"a centre on the container's top edge counts as visible", {1100, 89, 200, 22}, container, true},
      {"a centre on the container's bottom edge counts as visible", {1100, 389, 200, 22}, container, true},
      {"an overlapping rectangle with its centre above the container is hidden", {1100, 85, 200, 22}, container, false},
      {"the horizontal position beyond overlap is not tested", {1390, 150, 200, 22}, container, true},
      {"a flipped rectangle is standardised", {1300, 172, -200, -22}, container, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(OverlayGeometry::isTargetVisible(row.rect, row.container), row.visible);
  }
}

}  // namespace
}  // namespace serifane::geometry
