// A real AppKit popup in a process of its own, driven through the Mac accessibility adapter and
// the bridge as the application drives Final Cut Pro's, from a background queue: find the popup,
// press it, read its menu, cancel it, press it again and an item of it, read the popup back. Each
// step's requests are timed and reported. On the Mac only; without the Accessibility permission
// the test says so and skips.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fcp/ax_read.h"
#include "fcp/bridge_context.h"
#include "fcp/font_menu.h"
#include "fcp/font_target_search.h"
#include "platform/forwarding_accessibility.h"
#include "platform/mac/mac_accessibility.h"
#include "platform/steady_clock.h"
#include "platform/thread_serial_queue.h"

extern char** environ;

namespace serifane::mac {
namespace {

using namespace std::chrono_literals;

constexpr const char* kNoPermission =
    "skipped: this test program lacks the Accessibility permission, which driving another application's popup "
    "needs: add it under System Settings > Privacy & Security > Accessibility to run this test";
constexpr long kFamilies = 300;

std::vector<std::string> firstFamilies() {
  std::vector<std::string> families;
  std::ifstream in(std::string(SERIFANE_DATA_DIR) + "/font-families.txt");
  for (std::string line; static_cast<long>(families.size()) < kFamilies && std::getline(in, line);) {
    if (!line.empty()) families.push_back(line);
  }
  return families;
}

// The host program, started at construction, told to end at destruction.
class PopupHost final {
 public:
  PopupHost() {
    int out[2];
    if (pipe(out) != 0) {
      error_ = "no pipe";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string families = std::string(SERIFANE_DATA_DIR) + "/font-families.txt";
    const std::string count = std::to_string(kFamilies);
    std::string program = SERIFANE_POPUP_HOST;
    char* arguments[] = {program.data(), const_cast<char*>(families.c_str()), const_cast<char*>(count.c_str()), nullptr};
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    output_ = out[0];
    if (spawned != 0) {
      pid_ = 0;
      error_ = "the host program did not start: " + program;
      return;
    }
    if (!waitFor("ready", 10s)) error_ = "the host program did not show its window in 10 s";
  }

  ~PopupHost() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (output_ >= 0) close(output_);
  }

  PopupHost(const PopupHost&) = delete;
  PopupHost& operator=(const PopupHost&) = delete;

  pid_t pid() const { return pid_; }
  const std::string& error() const { return error_; }

  // Whether the host printed a line starting with `text` within `limit`.
  bool waitFor(const std::string& text, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        if (line.starts_with(text)) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left <= 0ms) return false;
      pollfd readable{output_, POLLIN, 0};
      if (poll(&readable, 1, static_cast<int>(left.count())) <= 0) return false;
      char buffer[4096];
      const ssize_t read = ::read(output_, buffer, sizeof buffer);
      if (read <= 0) return false;
      pending_.append(buffer, static_cast<std::size_t>(read));
    }
  }

 private:
  pid_t pid_ = 0;
  int output_ = -1;
  std::string pending_;
  std::string error_;
};

// The host process, as the bridge asks for Final Cut Pro.
class HostProcess final : public platform::RunningApplication {
 public:
  explicit HostProcess(pid_t pid) : pid_(pid) {}
  platform::ProcessId processIdentifier() const override { return pid_; }
  std::optional<std::string> bundleIdentifier() const override { return fcp::kFinalCutProBundleIdentifier; }
  bool isTerminated() const override { return kill(pid_, 0) != 0; }
  bool activate() override { return false; }
  bool terminate() override { return false; }

 private:
  const pid_t pid_;
};

// A workspace in which the host is the running Final Cut Pro, and nothing else happens.
class HostWorkspace final : public platform::Workspace {
 public:
  explicit HostWorkspace(pid_t pid) : host_(std::make_shared<HostProcess>(pid)) {}
  std::vector<platform::RunningApplicationRef> runningApplications(std::string_view bundleIdentifier) const override {
    if (bundleIdentifier != fcp::kFinalCutProBundleIdentifier) return {};
    return {host_};
  }
  platform::RunningApplicationRef frontmostApplication() const override { return host_; }
  std::optional<std::string> bundleIdentifierOfBundle(const std::string&) const override { return std::nullopt; }
  bool fileExists(const std::string&) const override { return false; }
  void openApplication(const std::string&, const platform::OpenConfiguration&, platform::OpenCompletion completion) override {
    completion(nullptr, platform::LaunchError{"not in this test"});
  }
  bool openURL(const std::string&) override { return false; }
  platform::ObserverId addObserver(platform::WorkspaceEvent, platform::WorkspaceObserver) override { return 0; }
  void removeObserver(platform::ObserverId) override {}

 private:
  const platform::RunningApplicationRef host_;
};

// The Mac adapter with each request timed.
class TimedAccessibility final : public platform::ForwardingAccessibility {
 public:
  struct Request {
    std::string what;
    double seconds = 0;
  };

  explicit TimedAccessibility(platform::Accessibility& adapter) : ForwardingAccessibility(adapter) {}

  std::vector<Request> takeRequests() {
    std::lock_guard lock(mutex_);
    return std::exchange(requests_, {});
  }

  platform::AXCopyResult copyAttributeValue(const platform::AXElementRef& element, std::string_view attribute) override {
    return timed("read " + std::string(attribute), [&] { return inner().copyAttributeValue(element, attribute); });
  }
  platform::AXMultipleCopyResult copyMultipleAttributeValues(const platform::AXElementRef& element,
                                                             std::span<const std::string_view> attributes) override {
    std::string what = "read";
    for (const auto attribute : attributes) what += " " + std::string(attribute);
    return timed(what, [&] { return inner().copyMultipleAttributeValues(element, attributes); });
  }
  platform::AXError performAction(const platform::AXElementRef& element, std::string_view action) override {
    return timed(std::string(action), [&] { return inner().performAction(element, action); });
  }

 private:
  template <typename Call>
  auto timed(std::string what, Call call) -> decltype(call()) {
    const auto start = std::chrono::steady_clock::now();
    auto result = call();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::lock_guard lock(mutex_);
    requests_.push_back({std::move(what), took.count()});
    return result;
  }

  std::mutex mutex_;
  std::vector<Request> requests_;
};

// Runs the steps on a background queue, as the application's tracking queue runs its searches,
// and reports each step's requests and time.
class Steps final {
 public:
  explicit Steps(TimedAccessibility& accessibility) : accessibility_(accessibility) {}

  void run(const std::string& name, const std::function<void()>& step) {
    std::promise<void> done;
    const auto start = std::chrono::steady_clock::now();
    queue_.async([&] {
      step();
      done.set_value();
    });
    done.get_future().wait();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const auto requests = accessibility_.takeRequests();
    double slowest = 0;
    std::string slowestWhat = "-";
    double inRequests = 0;
    for (const auto& request : requests) {
      inRequests += request.seconds;
      if (request.seconds > slowest) {
        slowest = request.seconds;
        slowestWhat = request.what;
      }
    }
    std::printf("%-22s %5zu requests %8.1f ms (%8.1f ms in requests), slowest %7.1f ms: %s\n", name.c_str(),
                requests.size(), took.count() * 1000, inRequests * 1000, slowest * 1000, slowestWhat.c_str());
    std::fflush(stdout);
    ::testing::Test::RecordProperty(name, std::to_string(requests.size()) + " requests, " +
                                              std::to_string(took.count() * 1000) + " ms");
  }

 private:
  TimedAccessibility& accessibility_;
  platform::ThreadSerialQueue queue_{"app.typeloom.tests.appkit-popup"};
};

// Asks again, a moment apart, until `done` or the limit: the host answers in its own time.
template <typename Done>
bool within(std::chrono::milliseconds limit, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
}

std::vector<std::string> titlesOf(const std::vector<fcp::MenuEntry>& entries) {
  std::vector<std::string> titles;
  for (const auto& entry : entries) titles.push_back(entry.title);
  return titles;
}

TEST(AppKitPopup, IsFoundPressedReadCancelledAndChosenThroughTheAdapterFromABackgroundQueue) {
  MacAccessibility adapter;
  if (!adapter.isProcessTrusted()) GTEST_SKIP() << kNoPermission;
  const std::vector<std::string> families = firstFamilies();
  ASSERT_EQ(families.size(), static_cast<std::size_t>(kFamilies));
  PopupHost host;
  ASSERT_TRUE(host.error().empty()) << host.error();

  TimedAccessibility accessibility(adapter);
  HostWorkspace workspace(host.pid());
  platform::SteadyClock clock;
  const fcp::BridgeContext bridge{accessibility, workspace, clock};
  Steps steps(accessibility);

  std::optional<fcp::FontTarget> target;
  std::string report;
  steps.run("find the popup", [&] {
    within(5s, [&] {
      target = fcp::fontTarget(bridge, [&](const std::string& text) { report = text; });
      return target.has_value();
    });
  });
  ASSERT_TRUE(target.has_value()) << "the search for the popup failed: " << report;
  EXPECT_EQ(target->name(), families.front());

  // The press may be answered only once the menu's tracking ends: what counts is the menu.
  const auto press = [&](const platform::AXElementRef& element) {
    accessibility.setMessagingTimeout(element, fcp::kMessagingTimeout);
    return accessibility.performAction(element, "AXPress");
  };
  platform::AXError pressed = platform::AXError::failure;
  steps.run("press the popup", [&] { pressed = press(target->element()); });
  EXPECT_TRUE(pressed == platform::AXError::success || pressed == platform::AXError::cannotComplete)
      << "the press answered " << static_cast<int>(pressed);
  std::vector<std::string> titles;
  steps.run("read the menu", [&] {
    within(3s, [&] {
      titles = titlesOf(fcp::menuEntries(*target, clock).entries);
      return !titles.empty();
    });
  });
  EXPECT_EQ(titles, families);
  bool closed = false;
  steps.run("cancel the menu", [&] {
    EXPECT_TRUE(fcp::cancelFontMenu(*target, clock)) << "the cancel went unanswered";
    closed = within(3s, [&] { return !fcp::menuEntries(*target, clock).menuShown; });
  });
  EXPECT_TRUE(closed) << "the menu stayed open";
  EXPECT_EQ(target->name(), families.front()) << "cancelling chose a family";

  const std::string chosen = families[families.size() / 2];
  steps.run("press the popup again", [&] { pressed = press(target->element()); });
  platform::AXError itemPressed = platform::AXError::failure;
  bool found = false;
  steps.run("press an item", [&] {
    std::vector<fcp::MenuEntry> entries;
    within(3s, [&] {
      entries = fcp::menuEntries(*target, clock).entries;
      return !entries.empty();
    });
    const auto item = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.title == chosen; });
    found = item != entries.end();
    if (found) itemPressed = press(item->element);
  });
  ASSERT_TRUE(found) << "no item titled " << chosen << " in the menu opened again";
  EXPECT_TRUE(itemPressed == platform::AXError::success || itemPressed == platform::AXError::cannotComplete)
      << "the item's press answered " << static_cast<int>(itemPressed);
  std::string shown;
  steps.run("read the popup back", [&] {
    within(3s, [&] {
      shown = target->name();
      return shown == chosen;
    });
  });
  EXPECT_EQ(shown, chosen);
  EXPECT_TRUE(host.waitFor("chose " + chosen, 2s)) << "the host's popup did not send its action";
}

}  // namespace
}  // namespace serifane::mac
