#include <gtest/gtest.h>

#if defined(SERIFANE_ADAPTER_TESTS_WITH_WIDGETS)
#include <QApplication>
#endif

#include "tests/platform/mac/stand_in/stand_in.h"

// The main of the programs that run the macOS adapters over the stand-in: after every test, each
// Core Foundation object made during it must have been released exactly once, and every event
// handler removed and hot key unregistered.
int main(int argc, char** argv) {
#if defined(SERIFANE_ADAPTER_TESTS_WITH_WIDGETS)
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  serifane::mac::standin::checkReferencesAfterEveryTest();
  return RUN_ALL_TESTS();
}
