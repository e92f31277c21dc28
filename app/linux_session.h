#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "platform/qt/defaults_folder.h"
#include "platform/qt/message_box_alerts.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/termination_signal_notifier.h"
#include "platform/sim/sim_accessibility.h"
#include "platform/sim/sim_host.h"
#include "platform/sim/sim_workspace.h"
#include "platform/sim/virtual_clock.h"
#include "platform/steady_clock.h"

namespace serifane {

// The platform of the application on Linux: Qt gives the event loop, the windows, the screens
// and the alerts, the settings live in the user's configuration folder, and Final Cut Pro with
// its workspace is simulated: it runs, in front, with a title selected and its text inspector
// open, its font menu listing the names of font-families.txt. SIGTERM ends the application
// through its normal termination. A QApplication must exist.
class LinuxSession final {
 public:
  explicit LinuxSession(std::vector<std::string> arguments);

  AppContext context();
  // Runs the application with its delegate until it terminates; returns the exit status.
  int run(platform::ApplicationDelegate& delegate);

 private:
  std::vector<std::string> arguments_;
  qt::QtApplication application_;
  qt::QtScheduler scheduler_;
  qt::TerminationSignalNotifier terminationSignal_;
  platform::SteadyClock uptime_;
  // Only the simulated host reads it: its requests cost no time of their own here, so the real
  // clock alone measures how long they take.
  sim::VirtualClock hostClock_;
  sim::SimWorkspace workspace_;
  std::unique_ptr<sim::SimHost> host_;
  sim::SimAccessibility accessibility_;
  qt::QtScreens screens_;
  qt::MessageBoxAlerts alerts_;
  qt::DefaultsFolder defaults_;
};

}  // namespace serifane
