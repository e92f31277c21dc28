#include "watcher/watcher.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/sim/sim_workspace.h"
#include "platform/sim/virtual_scheduler.h"
#include "tests/sentence_name.h"
#include "tests/watcher/recording_workspace.h"

namespace serifane::watcher {
namespace {

using platform::WorkspaceEvent;
using sim::SimApplicationRef;
using Transcript = std::vector<std::string>;

constexpr const char* kHelperPath = "/Applications/Typeloom.app";
constexpr const char* kHostID = "com.apple.FinalCut";

// A simulated machine with an installed Typeloom and a watcher to start. Everything the user
// would notice goes into a transcript, each line stamped with the virtual seconds since the start:
// processes starting and ending, launch and quit requests, and what the watcher writes to
// standard error.
struct World {
  World() {
    sim.installBundle(kHelperPath, std::string(Watcher::kBuiltInHelperID));
    sim.addObserver(WorkspaceEvent::didLaunchApplication, [this](const platform::WorkspaceNotification& n) {
      auto application = std::static_pointer_cast<sim::SimApplication>(n.application);
      std::string arguments;
      for (const auto& argument : application->arguments()) arguments += " " + argument;
      log(name(*application) + " starts" + (arguments.empty() ? "" : " with" + arguments));
    });
    sim.addObserver(WorkspaceEvent::didTerminateApplication,
                    [this](const platform::WorkspaceNotification& n) { log(name(*n.application) + " ends"); });
  }

  void startWatcher(std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.begin(), "SerifaneWatcher");
    watcher = std::make_unique<Watcher>(workspace, scheduler, WatcherOptions::parse(arguments),
                                        [this](std::string_view text) {
                                          std::string shown(text);
                                          if (shown.ends_with('\n')) shown.replace(shown.size() - 1, 1, "\\n");
                                          log("stderr \"" + shown + "\"");
                                        });
    watcher->start();
    scheduler.runUntilIdle();
  }
  SimApplicationRef start(const std::string& bundleIdentifier) {
    auto application = sim.startApplication(bundleIdentifier);
    scheduler.runUntilIdle();
    return application;
  }
  SimApplicationRef startHost() { return start(kHostID); }
  SimApplicationRef startTypeloomByHand() { return start(std::string(Watcher::kBuiltInHelperID)); }
  void quit(const SimApplicationRef& application) {
    sim.endApplication(application);
    scheduler.runUntilIdle();
  }
  // The host quits and, before the watcher looks again, a new host process starts under its
  // identifier.
  void replaceHost(const SimApplicationRef& host) {
    sim.endApplication(host);
    startHostReusing(host->processIdentifier());
  }
  // A new host process starts under the identifier of one that has ended.
  void startHostReusing(platform::ProcessId pid) {
    ASSERT_TRUE(sim.startApplicationReusing(pid, kHostID));
    scheduler.runUntilIdle();
  }
  // The copy of Typeloom running now, whoever started it.
  SimApplicationRef typeloom() const {
    auto running = sim.runningApplications(Watcher::kBuiltInHelperID);
    return running.empty() ? nullptr : std::static_pointer_cast<sim::SimApplication>(running.front());
  }
  void installBundle(const std::string& path, std::optional<std::string> identifier) {
    sim.installBundle(path, std::move(identifier));
    log(path + " is installed");
  }
  void wake() {
    log("wake");
    sim.postWake();
    scheduler.runUntilIdle();
  }
  void wait(double seconds) { scheduler.advance(seconds); }

  std::string name(const platform::RunningApplication& application) const {
    auto identifier = application.bundleIdentifier().value_or("?");
    if (identifier == kHostID) identifier = "host";
    if (identifier == Watcher::kBuiltInHelperID) identifier = "Typeloom";
    return identifier + " " + std::to_string(application.processIdentifier());
  }
  void log(const std::string& line) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.1f ", clock.uptime() - origin);
    transcript.push_back(stamp + line);
  }

  sim::VirtualClock clock;
  const double origin = clock.uptime();
  sim::VirtualScheduler scheduler{clock};
  sim::SimWorkspace sim{scheduler};
  RecordingWorkspace workspace{
      sim,
      {.launch =
           [this](const std::string& path, const platform::OpenConfiguration& configuration) {
             std::string arguments;
             for (const auto& argument : configuration.arguments) arguments += " " + argument;
             log("launch " + path + (configuration.activates ? " in front" : " in the background") +
                 (arguments.empty() ? "" : " with" + arguments));
           },
       .quit = [this](const platform::RunningApplication& application) { log("ask " + name(application) + " to quit"); }}};
  Transcript transcript;
  std::unique_ptr<Watcher> watcher;
};

struct StoryCase {
  std::string name;
  std::function<void(World&)> story;
  Transcript expected;
};

void PrintTo(const StoryCase& row, std::ostream* os) { *os << row.name; }

struct WatcherStory : ::testing::TestWithParam<StoryCase> {};

TEST_P(WatcherStory, TranscriptMatches) {
  World world;
  GetParam().story(world);
  EXPECT_EQ(world.transcript, GetParam().expected);
}

const StoryCase kStories[] = {
    {"started while the host runs and the application does not: launched once, in the background, with --follow-fcp",
     [](World& w) {
       w.startHost();
       w.startWatcher();
       w.wait(5);
     },
     {"0.0 host 501 starts",
      "0.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "0.3 Typeloom 502 starts with --follow-fcp"}},

    {"started while the application runs and the host does not: left alone, served without a launch, asked to quit "
     "when the host quits",
     [](World& w) {
       w.startTypeloomByHand();
       w.startWatcher();
       w.wait(3);
       auto host = w.startHost();
       w.wait(3);
       w.quit(host);
       w.wait(3);
     },
     {"0.0 Typeloom 501 starts",
      "3.0 host 502 starts",
      "6.0 host 502 ends",
      "6.0 ask Typeloom 501 to quit",
      "6.0 Typeloom 501 ends"}},

    {"the user quits the application while the host keeps running: not launched again until a new host process",
     [](World& w) {
       auto host = w.startHost();
       w.startWatcher();
       w.wait(1);
       w.quit(w.typeloom());
       w.wait(5);
       w.quit(host);
       w.startHost();
       w.wait(1);
     },
     {"0.0 host 501 starts",
      "0.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "0.3 Typeloom 502 starts with --follow-fcp",
      "1.0 Typeloom 502 ends",
      "6.0 host 501 ends",
      "6.0 host 503 starts",
      "6.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "6.3 Typeloom 504 starts with --follow-fcp"}},

    {"three failed launches for one host process: three failure lines, then nothing until a new host process",
     [](World& w) {
       w.sim.failNextLaunches(3, "The application could not be opened.");
       auto host = w.startHost();
       w.startWatcher();
       w.wait(10);
       w.quit(host);
       w.startHost();
       w.wait(1);
     },
     {"0.0 host 501 starts",
      "0.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "0.3 stderr \"Typeloom launch failed: The application could not be opened.\\n\"",
      "1.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "1.3 stderr \"Typeloom launch failed: The application could not be opened.\\n\"",
      "2.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "2.3 stderr \"Typeloom launch failed: The application could not be opened.\\n\"",
      "10.0 host 501 ends",
      "10.0 host 502 starts",
      "10.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "10.3 Typeloom 503 starts with --follow-fcp"}},

    {"a host started under the identifier of one that has just quit is a new host: the application is launched for it",
     [](World& w) {
       auto host = w.startHost();
       w.startWatcher();
       w.wait(1);
       // The application follows the host out.
       w.quit(w.typeloom());
       w.replaceHost(host);
       w.wait(1);
     },
     {"0.0 host 501 starts",
      "0.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "0.3 Typeloom 502 starts with --follow-fcp",
      "1.0 Typeloom 502 ends",
      "1.0 host 501 ends",
      // The watcher looks when the quit is announced, and finds the new host already there.
      "1.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "1.0 host 501 starts",
      "1.3 Typeloom 503 starts with --follow-fcp"}},

    {"a host started under the identifier of one that quit, after a look that found no host, is served afresh",
     [](World& w) {
       auto host = w.startHost();
       w.startWatcher();
       w.wait(1);
       w.quit(host);
       w.wait(2);
       w.startHostReusing(host->processIdentifier());
       w.wait(1);
     },
     {"0.0 host 501 starts",
      "0.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "0.3 Typeloom 502 starts with --follow-fcp",
      "1.0 host 501 ends",
      "1.0 ask Typeloom 502 to quit",
      "1.0 Typeloom 502 ends",
      "3.0 host 501 starts",
      "3.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "3.3 Typeloom 503 starts with --follow-fcp"}},

    {"a host started under the identifier of one whose three launches failed gets launches of its own",
     [](World& w) {
       w.sim.failNextLaunches(3, "The application could not be opened.");
       auto host = w.startHost();
       w.startWatcher();
       w.wait(5);
       w.replaceHost(host);
       w.wait(1);
     },
     {"0.0 host 501 starts",
      "0.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "0.3 stderr \"Typeloom launch failed: The application could not be opened.\\n\"",
      "1.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "1.3 stderr \"Typeloom launch failed: The application could not be opened.\\n\"",
      "2.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "2.3 stderr \"Typeloom launch failed: The application could not be opened.\\n\"",
      "5.0 host 501 ends",
      "5.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "5.0 host 501 starts",
      "5.3 Typeloom 502 starts with --follow-fcp"}},

    {"a host that has quit but is still listed, marked terminated, is gone: the application is asked to quit",
     [](World& w) {
       w.sim.setListsTerminatedApplications(true);
       auto host = w.startHost();
       w.startWatcher();
       w.wait(1);
       w.quit(host);
       w.wait(2);
     },
     {"0.0 host 501 starts",
      "0.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "0.3 Typeloom 502 starts with --follow-fcp",
      "1.0 host 501 ends",
      "1.0 ask Typeloom 502 to quit",
      "1.0 Typeloom 502 ends"}},

    {"two host processes: one launch serves both, and the application is asked to quit only when the last quits",
     [](World& w) {
       auto first = w.startHost();
       w.startWatcher();
       w.wait(2);
       auto second = w.startHost();
       w.wait(2);
       w.quit(first);
       w.wait(2);
       w.quit(second);
       w.wait(2);
     },
     {"0.0 host 501 starts",
      "0.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "0.3 Typeloom 502 starts with --follow-fcp",
      "2.0 host 503 starts",
      "4.0 host 501 ends",
      "6.0 host 503 ends",
      "6.0 ask Typeloom 502 to quit",
      "6.0 Typeloom 502 ends"}},

    {"a missing application bundle: no attempt is counted, and it is launched once the bundle is in place",
     [](World& w) {
       w.sim.removeBundle(kHelperPath);
       w.startHost();
       w.startWatcher();
       w.wait(10);
       w.installBundle(kHelperPath, std::string(Watcher::kBuiltInHelperID));
       w.wait(2);
     },
     {"0.0 host 501 starts",
      "10.0 /Applications/Typeloom.app is installed",
      "11.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "11.3 Typeloom 502 starts with --follow-fcp"}},

    {"the host quits while a launch is in flight: the copy that starts late is asked to quit",
     [](World& w) {
       w.sim.setLaunchDelay(2);
       auto host = w.startHost();
       w.startWatcher();
       w.wait(1);
       w.quit(host);
       w.wait(3);
     },
     {"0.0 host 501 starts",
      "0.0 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "1.0 host 501 ends",
      "2.0 Typeloom 502 starts with --follow-fcp",
      "2.0 ask Typeloom 502 to quit",
      "2.0 Typeloom 502 ends"}},

    {"a wake from sleep reconciles at once, without waiting for the timer",
     [](World& w) {
       w.sim.removeBundle(kHelperPath);
       w.startHost();
       w.startWatcher();
       w.wait(0.5);
       w.installBundle(kHelperPath, std::string(Watcher::kBuiltInHelperID));
       w.wake();
       w.wait(1);
     },
     {"0.0 host 501 starts",
      "0.5 /Applications/Typeloom.app is installed",
      "0.5 wake",
      "0.5 launch /Applications/Typeloom.app in the background with --follow-fcp",
      "0.8 Typeloom 502 starts with --follow-fcp"}},

    {"a helper bundle whose identifier cannot be read: a running copy is found under the built-in identifier",
     [](World& w) {
       w.sim.installBundle(kHelperPath, std::nullopt);
       w.startTypeloomByHand();
       auto host = w.startHost();
       w.startWatcher();
       w.wait(2);
       w.quit(host);
     },
     {"0.0 Typeloom 501 starts",
      "0.0 host 502 starts",
      "2.0 host 502 ends",
      "2.0 ask Typeloom 501 to quit",
      "2.0 Typeloom 501 ends"}},

    {"a helper bundle with an identifier of its own: a running copy is found under that identifier",
     [](World& w) {
       w.sim.installBundle("/opt/Custom.app", "com.example.Custom");
       w.start("com.example.Custom");
       auto host = w.startHost();
       w.startWatcher({"--helper-path", "/opt/Custom.app"});
       w.wait(2);
       w.quit(host);
     },
     {"0.0 com.example.Custom 501 starts",
      "0.0 host 502 starts",
      "2.0 host 502 ends",
      "2.0 ask com.example.Custom 501 to quit",
      "2.0 com.example.Custom 501 ends"}},
};

INSTANTIATE_TEST_SUITE_P(Stories, WatcherStory, ::testing::ValuesIn(kStories), testing::sentenceName<StoryCase>);

struct OptionCase {
  std::string name;
  std::vector<std::string> arguments;
  std::string hostID;
  std::string helperPath;
};

void PrintTo(const OptionCase& row, std::ostream* os) { *os << row.name; }

struct WatcherOptionsTest : ::testing::TestWithParam<OptionCase> {};

TEST_P(WatcherOptionsTest, ParsesTheCommandLine) {
  auto arguments = GetParam().arguments;
  arguments.insert(arguments.begin(), "/usr/local/bin/SerifaneWatcher");
  auto options = WatcherOptions::parse(arguments);
  EXPECT_EQ(options.hostID, GetParam().hostID);
  EXPECT_EQ(options.helperPath, GetParam().helperPath);
}

const OptionCase kOptions[] = {
    {"without options the defaults apply", {}, "com.apple.FinalCut", "/Applications/Typeloom.app"},
    {"both options are taken",
     {"--helper-path", "/opt/Typeloom.app", "--host-bundle", "com.example.Host"},
     "com.example.Host",
     "/opt/Typeloom.app"},
    {"a flag as the last argument leaves the default", {"--host-bundle"}, "com.apple.FinalCut",
     "/Applications/Typeloom.app"},
    {"the value is taken unchanged even when it begins with --",
     {"--helper-path", "--host-bundle"},
     "com.apple.FinalCut",
     "--host-bundle"},
    {"the first occurrence of a flag wins",
     {"--host-bundle", "com.example.First", "--host-bundle", "com.example.Second"},
     "com.example.First",
     "/Applications/Typeloom.app"},
    {"a flag must match exactly", {"--host-bundle=com.example.Host", "--Helper-Path", "/x"}, "com.apple.FinalCut",
     "/Applications/Typeloom.app"},
};

INSTANTIATE_TEST_SUITE_P(Options, WatcherOptionsTest, ::testing::ValuesIn(kOptions), testing::sentenceName<OptionCase>);

}  // namespace
}  // namespace serifane::watcher
