#include <gtest/gtest.h>

#include <QApplication>

// Widgets need the one application object of the process, on the offscreen platform even while
// the test names are listed.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
