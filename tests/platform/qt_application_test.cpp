#include "platform/qt/qt_application.h"

#include <gtest/gtest.h>

#include <vector>

namespace serifane::qt {
namespace {

struct RecordingDelegate final : platform::ApplicationDelegate {
  explicit RecordingDelegate(platform::Application& application) : application_(application) {}
  void applicationDidFinishLaunching() override {
    heard.push_back("launched");
    application_.terminate();
    application_.terminate();
  }
  void applicationWillTerminate() override { heard.push_back("terminating"); }
  bool applicationShouldHandleReopen(bool) override { return false; }
  void applicationDidResignActive() override {}

  platform::Application& application_;
  std::vector<std::string> heard;
};

TEST(QtApplication, LaunchesFromWithinTheEventLoopAndEndsItOnTermination) {
  QtApplication application;
  RecordingDelegate delegate(application);
  application.setDelegate(&delegate);
  EXPECT_EQ(application.run(), 0);
  EXPECT_EQ(delegate.heard, (std::vector<std::string>{"launched", "terminating"}));
}

}  // namespace
}  // namespace serifane::qt
