#include "fcp/stoppable_accessibility.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "tests/fcp/sim_final_cut.h"

namespace serifane::fcp {
namespace {

using platform::AXError;
using namespace sim::build;
using testing::inspector;
using testing::SimFinalCut;

// The simulation's port, running `during` inside its next read, once.
class ReadWatched final : public platform::ForwardingAccessibility {
 public:
  using ForwardingAccessibility::ForwardingAccessibility;

  platform::AXCopyResult copyAttributeValue(const platform::AXElementRef& element,
                                            std::string_view attribute) override {
    if (auto once = std::exchange(during, {})) once();
    return inner().copyAttributeValue(element, attribute);
  }

  std::function<void()> during;
};

struct StoppableFixture : SimFinalCut {
  StoppableFixture() : SimFinalCut({window({inspector()})}) { host.setRecordsRequests(true); }

  platform::AXElementRef application() {
    auto element = requests.createApplicationElement(host.application()->processIdentifier());
    requests.setMessagingTimeout(element, kMessagingTimeout);
    return element;
  }

  ReadWatched watched{accessibility};
  StoppableAccessibility requests{watched};
};

TEST(StoppableAccessibility, OnceStoppedAnswersEveryRequestAtOnceAsAnElementGoneAndAsksNothing) {
  StoppableFixture fixture;
  const auto app = fixture.application();
  const auto windows = fixture.requests.copyAttributeValue(app, "AXWindows");
  ASSERT_EQ(windows.error, AXError::success);
  const auto window = std::get<std::vector<platform::AXElementRef>>(*windows.value).at(0);

  fixture.requests.stop();
  const double stoppedAt = fixture.clock.uptime();
  EXPECT_EQ(fixture.requests.copyAttributeValue(app, "AXWindows").error, AXError::invalidUIElement);
  constexpr std::string_view roleAndDescription[] = {"AXRole", "AXDescription"};
  const auto both = fixture.requests.copyMultipleAttributeValues(window, roleAndDescription);
  EXPECT_EQ(both.error, AXError::invalidUIElement);
  EXPECT_TRUE(both.results.empty());
  EXPECT_EQ(fixture.requests.performAction(window, "AXRaise"), AXError::invalidUIElement);
  EXPECT_EQ(fixture.host.recordedRequests().size(), 1u);
  EXPECT_EQ(fixture.clock.uptime(), stoppedAt);
  // What asks nothing of Final Cut Pro still passes.
  EXPECT_TRUE(fixture.requests.isProcessTrusted());
  EXPECT_TRUE(fixture.requests.isEqual(window, window));
  EXPECT_EQ(fixture.requests.setMessagingTimeout(window, kMessagingTimeout), AXError::success);
}

TEST(StoppableAccessibility, StoppedFromWithinARequestDoesNotWaitForIt) {
  StoppableFixture fixture;
  const auto app = fixture.application();
  fixture.watched.during = [&] { fixture.requests.stop(); };
  EXPECT_EQ(fixture.requests.copyAttributeValue(app, "AXWindows").error, AXError::success)
      << "the request under way goes on";
  EXPECT_EQ(fixture.requests.copyAttributeValue(app, "AXWindows").error, AXError::invalidUIElement);
}

TEST(StoppableAccessibility, StopReturnsOnceTheRequestUnderWayOnAnotherThreadCameBack) {
  StoppableFixture fixture;
  const auto app = fixture.application();
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool stopReturned = false;
  std::atomic<bool> cameBack{false};
  fixture.watched.during = [&] {
    {
      std::lock_guard lock(mutex);
      entered = true;
    }
    changed.notify_all();
    // Held until the requests are being stopped...
    while (fixture.requests.copyAttributeValue(app, "AXRole").error != AXError::invalidUIElement) {
      std::this_thread::yield();
    }
    // ...and then until stop() returns, which it must not do first: the wait ends unanswered.
    std::unique_lock lock(mutex);
    changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return stopReturned; });
    cameBack = true;
  };
  std::thread asking([&] { fixture.requests.copyAttributeValue(app, "AXWindows"); });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return entered; });
  }
  fixture.requests.stop();
  const bool cameBackFirst = cameBack;
  {
    std::lock_guard lock(mutex);
    stopReturned = true;
  }
  changed.notify_all();
  asking.join();
  EXPECT_TRUE(cameBackFirst);
}

}  // namespace
}  // namespace serifane::fcp
