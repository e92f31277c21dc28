#include "platform/qt/qt_screens.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace serifane::qt {
namespace {

TEST(QtScreens, ListsThePrimaryScreenFirstInScreenSpace) {
  QtScreens screens;
  const auto list = screens.screens();
  ASSERT_EQ(list.size(), static_cast<std::size_t>(QGuiApplication::screens().size()));
  const QRect primary = QGuiApplication::primaryScreen()->geometry();
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(list[0].frame, (platform::ScreenRect{0, 0, double(primary.width()), double(primary.height())}));
  EXPECT_EQ(list[0].visibleFrame,
            (platform::ScreenRect{double(available.x() - primary.x()),
                                  double(primary.bottom() - available.bottom()), double(available.width()),
                                  double(available.height())}));
}

TEST(QtScreens, PlacesAWindowFromItsBottomLeftOrigin) {
  QtScreens screens;
  const QRect primary = QGuiApplication::primaryScreen()->geometry();
  // A window 200 high whose bottom edge is 50 above the bottom of the primary screen.
  EXPECT_EQ(screens.windowTopLeft({100, 50}, 200),
            (platform::ScreenPoint{100.0 + primary.x(), double(primary.y() + primary.height() - 250)}));
}

}  // namespace
}  // namespace serifane::qt
