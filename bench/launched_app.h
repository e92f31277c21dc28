#pragma once

#include <QDir>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/identity.h"
#include "platform/sim/scripted_alerts.h"
#include "platform/sim/sim_application_object.h"
#include "platform/sim/sim_defaults.h"
#include "platform/sim/sim_font_names.h"
#include "platform/sim/sim_hot_keys.h"
#include "platform/sim/sim_input_method.h"
#include "platform/sim/sim_process_activity.h"
#include "platform/sim/sim_screens.h"
#include "platform/sim/sim_workspace.h"
#include "platform/sim/virtual_scheduler.h"

namespace serifane::bench {

// The ports the benchmarks run the application over: virtual time, a simulated workspace and
// one 1920 x 1080 screen.
struct SimulatedPorts {
  sim::VirtualClock clock;
  sim::VirtualScheduler scheduler{clock};
  sim::SimWorkspace workspace{scheduler};
  sim::SimScreens screens{scheduler, {{{0, 0, 1920, 1080}, {0, 0, 1920, 1055}}}};
  sim::ScriptedAlerts alerts;
  sim::SimInputMethod inputMethod;
  sim::SimDefaults defaults{std::string(kBundleIdentifier)};
  sim::SimApplicationObject application{workspace, std::string(kBundleIdentifier)};
  sim::SimFontNames fontNames;
  sim::SimHotKeys hotKeys;
  sim::SimProcessActivity processActivity;
};

// The application launched over the ports and the Final Cut Pro that `accessibility` reads, with
// the recent fonts given, its tracking timer stopped so that only the work a benchmark times
// runs, unless `tracking`; `defaults`, when given, are the domains it uses over the ports' own.
// Destroy it before the ports, and let their scheduler run what it leaves.
inline std::unique_ptr<AppDelegate> launchedApp(SimulatedPorts& ports, platform::Accessibility& accessibility,
                                                const std::vector<std::string>& recent = {},
                                                platform::UserDefaultsDomains* defaults = nullptr,
                                                bool tracking = false) {
  ports.defaults.standard().setBool(true, "migratedLegacyRecent");
  ports.defaults.standard().setStringArray(recent, "recent");
  auto delegate = std::make_unique<AppDelegate>(
      AppContext{ports.application, ports.scheduler, ports.clock, ports.workspace, accessibility, ports.screens,
                 ports.alerts, ports.inputMethod, defaults ? *defaults : ports.defaults, ports.fontNames,
                 ports.hotKeys, ports.processActivity, {"Serifane"}, QDir::homePath().toStdString()});
  ports.application.setDelegate(delegate.get());
  ports.application.finishLaunching();
  ports.scheduler.runUntilIdle();
  if (!tracking) delegate->timer->invalidate();
  return delegate;
}

}  // namespace serifane::bench
