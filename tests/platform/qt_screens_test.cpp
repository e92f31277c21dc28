#include "platform/qt/qt_screens.h"

#include <gtest/gtest.h>

#include <QApplication>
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

// The arrangement of two-screens.json (the offscreen platform takes its screens in the order of
// their names): a 1920 x 1080 primary screen, and a 1440 x 900 one on its left whose top lies 300
// points below the primary's. In screen space (y up from the primary's
// bottom) the left one's bottom lies 1080 - (300 + 900) = -120 from the primary's.
TEST(QtScreens, FlipsAScreenBesideThePrimaryIntoScreenSpace) {
  QtScreens screens;
  const auto list = screens.screens();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].frame, (platform::ScreenRect{0, 0, 1920, 1080}));
  EXPECT_EQ(list[1].frame, (platform::ScreenRect{-1440, -120, 1440, 900}));
  EXPECT_EQ(list[1].visibleFrame, list[1].frame);
}

}  // namespace
}  // namespace serifane::qt

// Two screens from the start: the offscreen platform reads its arrangement from a file.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SERIFANE_SCREENS_FILE);
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
