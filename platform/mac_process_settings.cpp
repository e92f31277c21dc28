#include "platform/mac_process_settings.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace serifane::platform {

namespace {

constexpr std::array kApplicationSwitches{
    EnvironmentSwitch{"QT_MAC_SET_RAISE_PROCESS", "0"},
    EnvironmentSwitch{"QT_MAC_DISABLE_FOREGROUND_APPLICATION_TRANSFORM", "1"},
};

// The shortest interval a timer fires at, as startPostedTimer has it.
constexpr double kShortestInterval = 0.0001;
// Longer spans are taken as this long, as the Linux main loop takes them: a year. Beyond what
// 64 bits of nanoseconds hold the conversion has no defined result (an endless delay would come
// out negative and run at once), and a delta near that would make dispatch_time answer
// DISPATCH_TIME_FOREVER, which dispatch_after does not take.
constexpr double kLongest = 365 * 86400.0;

std::int64_t nanoseconds(double seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<std::int64_t>(std::llround(std::min(seconds, kLongest) * 1e9));
}

}  // namespace

std::span<const EnvironmentSwitch> macApplicationSwitches() { return kApplicationSwitches; }

void applySwitches(std::span<const EnvironmentSwitch> switches,
                   const std::function<void(std::string_view name, std::string_view value)>& set) {
  for (const EnvironmentSwitch& each : switches) set(each.name, each.value);
}

WindowTraits traitsOf(WindowRole role) {
  WindowTraits traits;
  traits.level = appkit::kFloatingWindowLevel;
  traits.collectionBehavior = appkit::kCollectionTransient | appkit::kCollectionFullScreenAuxiliary;
  traits.hidesOnDeactivate = false;
  switch (role) {
    case WindowRole::overlayButton:
      traits.styleMaskAtCreation = appkit::kStyleBorderless | appkit::kStyleNonactivatingPanel;
      traits.opaque = false;
      traits.hasShadow = false;
      traits.becomesKey = false;
      break;
    case WindowRole::searchPanel:
      traits.darkAppearance = true;
      traits.becomesKey = true;
      break;
  }
  return traits;
}

WindowDrift driftOf(WindowRole role, const WindowState& observed) {
  const WindowTraits traits = traitsOf(role);
  WindowDrift drift;
  if (observed.level != traits.level) drift.level = traits.level;
  if (observed.collectionBehavior != traits.collectionBehavior) drift.collectionBehavior = traits.collectionBehavior;
  if (observed.hidesOnDeactivate != traits.hidesOnDeactivate) drift.hidesOnDeactivate = traits.hidesOnDeactivate;
  return drift;
}

void WindowRoleKeeper::keep(std::uintptr_t window, WindowRole role) {
  roles_[window] = role;
  if (const auto state = windows_.state(window)) {
    const WindowDrift drift = driftOf(role, *state);
    if (!drift.empty()) windows_.correct(window, drift);
  }
}

int WindowRoleKeeper::reassert() {
  int corrected = 0;
  for (auto it = roles_.begin(); it != roles_.end();) {
    const auto state = windows_.state(it->first);
    if (!state) {
      it = roles_.erase(it);
      continue;
    }
    const WindowDrift drift = driftOf(it->second, *state);
    if (!drift.empty()) {
      windows_.correct(it->first, drift);
      ++corrected;
    }
    ++it;
  }
  return corrected;
}

std::optional<WindowRole> WindowRoleKeeper::roleOf(std::uintptr_t window) const {
  const auto found = roles_.find(window);
  return found == roles_.end() ? std::nullopt : std::optional(found->second);
}

SystemTimerTiming systemTimerTiming(double intervalSeconds, double toleranceSeconds) {
  SystemTimerTiming timing;
  timing.intervalNanoseconds = nanoseconds(intervalSeconds > 0 ? intervalSeconds : kShortestInterval);
  timing.leewayNanoseconds = nanoseconds(toleranceSeconds);
  return timing;
}

std::int64_t delayNanoseconds(double seconds) { return nanoseconds(seconds); }

}  // namespace serifane::platform
