#pragma once

#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QString>
#include <QTest>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string_view>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/identity.h"
#include "app/key_modifiers.h"
#include "platform/sim/scripted_alerts.h"
#include "platform/sim/sim_application_object.h"
#include "platform/sim/sim_font_names.h"
#include "platform/sim/sim_input_method.h"
#include "platform/sim/sim_process_activity.h"
#include "platform/sim/sim_screens.h"
#include "platform/sim/sim_workspace.h"
#include "platform/sim/virtual_scheduler.h"
#include "simhost/host_builder.h"
#include "simhost/sim_host.h"
#include "tests/ports_under_test.h"

namespace serifane::testing {

// The key of the inspector's scroll area in finalCutWindows().
inline constexpr const char* kInspectorScrollKey = "inspector-scroll";

// Final Cut Pro's window with the text inspector open on a title.
inline std::vector<sim::HostNode> finalCutWindows() {
  using namespace sim::build;
  return {window({group({group({checkBox(kTextInspectorTab)}),
                         withKey(scrollArea({1000, 100, 400, 300}, {group({fontPopup({1100, 150, 200, 22}, "Helvetica",
                                                                                     {"Arial", "Helvetica"})})}),
                                 kInspectorScrollKey)})})};
}

// The application with simulated ports: Final Cut Pro (not started) with the windows given, one
// laptop screen, alerts answered from a script, an input method that counts its resets, defaults
// in memory unless others are given, the system's hot keys, virtual time.
struct AppHarness {
  explicit AppHarness(std::vector<std::string> arguments = {}, platform::UserDefaultsDomains* domains = nullptr,
                      std::string homeFolder = "/nonexistent-home",
                      std::vector<sim::HostNode> windows = finalCutWindows())
      : host(workspace, clock, std::move(windows)),
        arguments_(std::move(arguments)),
        domains_(domains != nullptr ? *domains : defaults),
        home_(std::move(homeFolder)) {}

  ~AppHarness() {
    // Notifications still queued (the application losing the activation, say) find no delegate.
    application.setDelegate(nullptr);
    delegate.reset();
    scheduler.runUntilIdle();
  }

  // Creates the delegate and lets the application finish launching.
  AppDelegate& launch() {
    arguments_.insert(arguments_.begin(), "Serifane");
    delegate = std::make_unique<AppDelegate>(
        AppContext{application, scheduler, clock, workspace, accessibility, screens, alerts, inputMethod, domains_,
                   fontNamesRead_ != nullptr ? *fontNamesRead_ : fontNames, hotKeys, processActivity, arguments_, home_});
    application.setDelegate(delegate.get());
    application.finishLaunching();
    scheduler.runUntilIdle();
    return *delegate;
  }

  // The application reads the fonts' names from `names` instead of fontNames. Before launch.
  void readFontNamesFrom(platform::FontNames& names) { fontNamesRead_ = &names; }

  // Final Cut Pro runs, in front.
  void startFinalCut() {
    host.start();
    host.bringToFront();
    scheduler.runUntilIdle();
  }

  // Another application comes to the front.
  sim::SimApplicationRef bringOtherApplicationForward() {
    auto other = workspace.startApplication("com.example.Other");
    workspace.bringToFront(other);
    scheduler.runUntilIdle();
    return other;
  }

  sim::VirtualClock clock;
  sim::VirtualScheduler scheduler{clock};
  sim::SimWorkspace workspace{scheduler};
  sim::SimHost host;
  AccessibilityUnderTest accessibility{host};
  sim::SimScreens screens{scheduler, {sim::SimScreens::laptopScreen()}};
  sim::ScriptedAlerts alerts;
  sim::SimInputMethod inputMethod;
  DefaultsUnderTest defaults{std::string(kBundleIdentifier)};
  sim::SimApplicationObject application{workspace, std::string(kBundleIdentifier)};
  sim::SimFontNames fontNames;
  HotKeysUnderTest hotKeys;
  sim::SimProcessActivity processActivity;
  std::unique_ptr<AppDelegate> delegate;

 private:
  std::vector<std::string> arguments_;
  platform::UserDefaultsDomains& domains_;
  std::string home_;
  platform::FontNames* fontNamesRead_ = nullptr;
};

// Latin text from the keyboard, other text as the input method commits it.
inline void typeInto(SearchField& field, const QString& text) {
  if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
    QTest::keyClicks(&field, text);
    return;
  }
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(&field, &commit);
}

// Prints a row of a parameterised test as its sentence, so the list of tests stays readable.
// A test file makes it visible to its rows with a using-declaration.
template <typename Row>
  requires requires(const Row& row) { std::string_view(row.name); }
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

// Names the rows of a parameterised test after their sentence.
struct RowName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

// The family names of a font list, in their order.
inline std::vector<std::string> namesOf(const RankedFonts& items) {
  std::vector<std::string> names;
  for (const auto& item : items) names.push_back(item.name());
  return names;
}

}  // namespace serifane::testing

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
