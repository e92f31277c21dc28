#include "platform/mac_process_settings.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace serifane::platform {
namespace {

using namespace appkit;

TEST(MacApplicationSwitches, TurnOffQtsRaiseActivationAndLaunchActivation) {
  std::map<std::string, std::string> environment{{"QT_MAC_SET_RAISE_PROCESS", "1"}};
  applySwitches(macApplicationSwitches(), [&](std::string_view name, std::string_view value) {
    environment[std::string(name)] = std::string(value);
  });
  // Qt reads the first as a number (0 turns it off), the second only as empty or not.
  EXPECT_EQ(environment["QT_MAC_SET_RAISE_PROCESS"], "0");
  EXPECT_FALSE(environment["QT_MAC_DISABLE_FOREGROUND_APPLICATION_TRANSFORM"].empty());
  EXPECT_EQ(environment.size(), 2u);
}

TEST(WindowTraits, BothRolesFloatAboveFinalCutProOnItsSpaceAndStayWhenDeactivated) {
  for (const WindowRole role : {WindowRole::overlayButton, WindowRole::searchPanel}) {
    const WindowTraits traits = traitsOf(role);
    EXPECT_EQ(traits.level, 3);
    EXPECT_EQ(traits.collectionBehavior, 264u);
    EXPECT_FALSE(traits.hidesOnDeactivate);
    // Qt's own choice for a window that stays on top (8) would put it above the menus' level.
    EXPECT_NE(traits.level, kModalPanelWindowLevel);
  }
}

TEST(WindowTraits, OnlyTheOverlayIsANonActivatingClearPanelFromItsCreation) {
  const WindowTraits overlay = traitsOf(WindowRole::overlayButton);
  EXPECT_EQ(overlay.styleMaskAtCreation, std::optional<std::uint64_t>(128));
  EXPECT_FALSE(overlay.opaque);
  EXPECT_FALSE(overlay.hasShadow);
  EXPECT_FALSE(overlay.becomesKey);
  const WindowTraits panel = traitsOf(WindowRole::searchPanel);
  EXPECT_FALSE(panel.styleMaskAtCreation.has_value());
  EXPECT_TRUE(panel.darkAppearance);
  EXPECT_TRUE(panel.becomesKey);
}

TEST(WindowDrift, NamesOnlyTheFieldsThatLeftTheRole) {
  const struct {
    const char* name;
    WindowState observed;
    std::optional<int> level;
    std::optional<std::uint64_t> behaviour;
    std::optional<bool> hides;
  } rows[] = {
      {"a window that holds its role", {3, 264, false}, {}, {}, {}},
      {"re-levelled to 0 as the application resigned", {0, 264, false}, 3, {}, {}},
      {"given the stay-on-top level by setWindowFlags", {8, 264, false}, 3, {}, {}},
      {"a full-screen primary window as Qt makes a tool window", {3, kCollectionFullScreenPrimary, false}, {}, 264, {}},
      {"a tool window that hides on deactivation, as Qt creates it", {3, 264, true}, {}, {}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const WindowDrift drift = driftOf(WindowRole::overlayButton, row.observed);
    EXPECT_EQ(drift.level, row.level);
    EXPECT_EQ(drift.collectionBehavior, row.behaviour);
    EXPECT_EQ(drift.hidesOnDeactivate, row.hides);
  }
}

// Windows as Qt's cocoa plugin treats them when a window of the process has
// Qt::WA_MacAlwaysShowToolWindow: on resign, every window at level 0 or 3 that stays on
// deactivation goes to level 0; on become-active, to its flags' level (8 for stays-on-top). The
// keeper must bring ours back without ordering, showing or hiding anything.
struct QtLikeWindows final : WindowRoleKeeper::Windows {
  struct Window {
    WindowState state;
    bool visible = true;
    int orderings = 0;
  };
  std::map<std::uintptr_t, Window> windows;
  int corrections = 0;

  std::optional<WindowState> state(std::uintptr_t window) const override {
    const auto found = windows.find(window);
    return found == windows.end() ? std::nullopt : std::optional(found->second.state);
  }
  void correct(std::uintptr_t window, const WindowDrift& drift) override {
    ++corrections;
    WindowState& state = windows.at(window).state;
    if (drift.level) state.level = *drift.level;
    if (drift.collectionBehavior) state.collectionBehavior = *drift.collectionBehavior;
    if (drift.hidesOnDeactivate) state.hidesOnDeactivate = *drift.hidesOnDeactivate;
  }
  void qtRelevels(bool resign) {
    for (auto& [id, window] : windows) {
      const int level = window.state.level;
      if ((level != kNormalWindowLevel && level != kFloatingWindowLevel) || window.state.hidesOnDeactivate) continue;
      window.state.level = resign ? kNormalWindowLevel : kModalPanelWindowLevel;
    }
  }
};

TEST(WindowRoleKeeper, GivesEachWindowItsRoleAtOnce) {
  QtLikeWindows windows;
  // As Qt creates a Qt::Tool | Qt::WindowStaysOnTopHint window without the attribute.
  windows.windows[1] = {{kModalPanelWindowLevel, kCollectionFullScreenAuxiliary | kCollectionMoveToActiveSpace, true}};
  WindowRoleKeeper keeper(windows);
  keeper.keep(1, WindowRole::searchPanel);
  EXPECT_EQ(windows.windows[1].state.level, 3);
  EXPECT_EQ(windows.windows[1].state.collectionBehavior, 264u);
  EXPECT_FALSE(windows.windows[1].state.hidesOnDeactivate);
}

TEST(WindowRoleKeeper, AnActivationChangeLeavesTheRolesAsTheyWereAndTouchesNothingElse) {
  QtLikeWindows windows;
  windows.windows[1] = {{3, 264, false}, true};
  windows.windows[2] = {{3, 264, false}, false};
  WindowRoleKeeper keeper(windows);
  keeper.keep(1, WindowRole::overlayButton);
  keeper.keep(2, WindowRole::searchPanel);
  for (const bool resign : {true, false, true}) {
    windows.qtRelevels(resign);
    EXPECT_EQ(keeper.activationChanged(), 2);
    for (const auto& [id, window] : windows.windows) {
      EXPECT_EQ(window.state.level, 3);
      EXPECT_EQ(window.orderings, 0);
    }
  }
  EXPECT_TRUE(windows.windows[1].visible);
  EXPECT_FALSE(windows.windows[2].visible);
  // Nothing drifted: nothing is set.
  EXPECT_EQ(keeper.activationChanged(), 0);
}

TEST(WindowRoleKeeper, ForgetsWindowsThatAreGone) {
  QtLikeWindows windows;
  windows.windows[1] = {{3, 264, false}};
  WindowRoleKeeper keeper(windows);
  keeper.keep(1, WindowRole::overlayButton);
  windows.windows.erase(1);
  EXPECT_EQ(keeper.reassert(), 0);
  EXPECT_FALSE(keeper.roleOf(1).has_value());
}

TEST(SystemTimerTiming, GivesTheToleranceToTheSystemAsLeeway) {
  const double notANumber = std::numeric_limits<double>::quiet_NaN();
  const double endless = std::numeric_limits<double>::infinity();
  constexpr std::int64_t kYear = 365 * 86400 * 1'000'000'000LL;
  const struct {
    const char* name;
    double interval;
    double tolerance;
    std::int64_t intervalNs;
    std::int64_t leewayNs;
  } rows[] = {
      {"the watcher's reconcile timer", 1.0, 0.25, 1'000'000'000, 250'000'000},
      {"no tolerance", 0.75, 0, 750'000'000, 0},
      {"a non-positive interval becomes a tenth of a millisecond", 0, 0.1, 100'000, 100'000'000},
      {"a negative tolerance is none", 2.0, -1, 2'000'000'000, 0},
      {"an interval that is not a number becomes a tenth of a millisecond", notANumber, 0.1, 100'000, 100'000'000},
      {"a tolerance that is not a number is none", 1.0, notANumber, 1'000'000'000, 0},
      {"endless ones are a year", endless, endless, kYear, kYear},
      {"so are ones too long for nanoseconds", 1e300, 1e300, kYear, kYear},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const SystemTimerTiming timing = systemTimerTiming(row.interval, row.tolerance);
    EXPECT_EQ(timing.intervalNanoseconds, row.intervalNs);
    EXPECT_EQ(timing.leewayNanoseconds, row.leewayNs);
  }
  EXPECT_EQ(delayNanoseconds(0.15), 150'000'000);
  EXPECT_EQ(delayNanoseconds(-3), 0);
  EXPECT_EQ(delayNanoseconds(notANumber), 0);
  EXPECT_EQ(delayNanoseconds(endless), kYear);
}

}  // namespace
}  // namespace serifane::platform
