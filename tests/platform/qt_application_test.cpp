#include "platform/qt/qt_application.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace serifane::qt {
namespace {

struct RecordingDelegate final : platform::ApplicationDelegate {
  explicit RecordingDelegate(std::function<void()> onLaunch) : onLaunch_(std::move(onLaunch)) {}
  void applicationDidFinishLaunching() override {
    heard.push_back("launched");
    onLaunch_();
  }
  void applicationWillTerminate() override { heard.push_back("terminating"); }
  bool applicationShouldHandleReopen(bool) override { return false; }
  void applicationDidResignActive() override {}

  std::function<void()> onLaunch_;
  std::vector<std::string> heard;
};

// A window that refuses to close, as the search panel may while a search is being applied.
struct StubbornWindow final : QWidget {
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST(QtApplication, LaunchesFromWithinTheEventLoopAndEndsItOnTermination) {
  QtApplication application;
  RecordingDelegate delegate([&] {
    application.terminate();
    application.terminate();
  });
  application.setDelegate(&delegate);
  EXPECT_EQ(application.run(), 0);
  EXPECT_EQ(delegate.heard, (std::vector<std::string>{"launched", "terminating"}));
}

TEST(QtApplication, QtsOwnQuitRequestEndsItThroughItsTerminationWhateverItsWindowsSay) {
  QtApplication application;
  StubbornWindow window;
  window.show();
  // What Qt's application menu Quit item and QCoreApplication::quit() come to: a QEvent::Quit,
  // which Qt alone would answer by closing every window, giving up on the one that refuses.
  RecordingDelegate delegate([] { QCoreApplication::quit(); });
  application.setDelegate(&delegate);
  QTimer::singleShot(10000, &window, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(application.run(), 0);
  EXPECT_EQ(delegate.heard, (std::vector<std::string>{"launched", "terminating"}));
  EXPECT_TRUE(window.isVisible()) << "the termination, not Qt, decides what closes";
}

}  // namespace
}  // namespace serifane::qt
