#pragma once

#include <string>
#include <vector>

#include "app/app_context.h"
#include "platform/mac/mac_accessibility.h"
#include "platform/mac/mac_application.h"
#include "platform/mac/mac_font_names.h"
#include "platform/mac/mac_hot_keys.h"
#include "platform/mac/mac_input_method.h"
#include "platform/mac/mac_process_activity.h"
#include "platform/mac/mac_screens.h"
#include "platform/mac/mac_user_defaults.h"
#include "platform/mac/mac_workspace.h"
#include "platform/qt/message_box_alerts.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/qt/termination_signal_notifier.h"
#include "platform/steady_clock.h"

namespace serifane {

class AppDelegate;

// The platform of the application on the Mac: Qt gives the event loop, timers, queues and
// alerts; AppKit the application object, the workspace, the screens' changes, the status item and
// the windows' roles; the accessibility interface reaches Final Cut Pro; CFPreferences keeps the
// settings; Core Text names the fonts' families; the Carbon event manager holds the search's hot
// key. SIGTERM ends the application through its normal termination, as a quit request does.
// A QApplication must exist.
class MacSession final {
 public:
  explicit MacSession(std::vector<std::string> arguments);
  MacSession(const MacSession&) = delete;
  MacSession& operator=(const MacSession&) = delete;

  AppContext context();
  // Runs the application with its delegate until it terminates; returns the exit status.
  int run(AppDelegate& delegate);

 private:
  std::vector<std::string> arguments_;
  mac::MacApplication application_;
  qt::QtScheduler scheduler_;
  qt::TerminationSignalNotifier terminationSignal_;
  platform::SteadyClock uptime_;
  mac::MacWorkspace workspace_;
  mac::MacAccessibility accessibility_;
  mac::MacScreens screens_;
  qt::MessageBoxAlerts alerts_;
  mac::MacInputMethod inputMethod_;
  mac::MacDefaultsDomains defaults_;
  mac::MacFontNames fontNames_;
  mac::MacHotKeys hotKeys_;
  mac::MacProcessActivity processActivity_;
};

}  // namespace serifane
