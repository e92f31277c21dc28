#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "platform/font_names.h"
#include "platform/process_activity.h"
#include "platform/qt/defaults_folder.h"
#include "platform/qt/message_box_alerts.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_input_method.h"
#include "platform/qt/qt_scheduler.h"
#include "platform/qt/qt_screens.h"
#include "platform/qt/termination_signal_notifier.h"
#include "platform/sim/sim_hot_keys.h"
#include "platform/sim/sim_workspace.h"
#include "platform/sim/virtual_clock.h"
#include "platform/steady_clock.h"
#include "run/linux/linux_options.h"
#include "run/linux/printed_alerts.h"
#include "simhost/sim_accessibility.h"
#include "simhost/sim_host.h"
#include "simhost/view/sim_host_window.h"

namespace serifane {

class AppDelegate;

// The platform of the application on Linux: Qt gives the event loop, the windows, the screens
// and the alerts, the settings live in the user's configuration folder, and Final Cut Pro with
// its workspace is simulated and shown in a window of its own: it runs, in front, with a title
// selected and its text inspector open; the system's hot keys are simulated too, and hear the
// keys pressed in that window. SIGTERM ends the application through its normal
// termination. A QApplication must exist.
//
// A scripted session keeps its settings in its own folder and answers every alert itself, so
// that it neither touches the user's recent fonts nor waits for anyone.
class LinuxSession final {
 public:
  // `families`: what the simulated Final Cut Pro's font menu lists; `fontNames`: the names the
  // fonts give their families.
  LinuxSession(std::vector<std::string> arguments, LinuxOptions options, const std::vector<std::string>& families,
               std::unique_ptr<platform::FontNames> fontNames);
  ~LinuxSession();
  LinuxSession(const LinuxSession&) = delete;
  LinuxSession& operator=(const LinuxSession&) = delete;

  AppContext context();
  // Shows Final Cut Pro's window and runs the application with its delegate until it terminates,
  // or until the scripted session ends. Returns the exit status: for a scripted session, 0 when
  // every step happened.
  int run(AppDelegate& delegate);
  // The same, with `script` played inside the running event loop (it waits in nested loops) in
  // place of the scripted session; the application terminates when it returns. 0 when it returned
  // true.
  int play(AppDelegate& delegate, const std::function<bool()>& script);

  sim::SimHost& host() { return *host_; }
  sim::SimHostWindow& hostWindow() { return *hostWindow_; }

 private:
  int runLoop(AppDelegate& delegate, const std::function<void()>& script);

  std::vector<std::string> arguments_;
  LinuxOptions options_;
  QString sessionFolder_;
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
  qt::QtInputMethod inputMethod_;
  PrintedAlerts printedAlerts_;
  qt::DefaultsFolder defaults_;
  std::unique_ptr<platform::FontNames> fontNames_;
  // The hot keys hear the keys pressed in Final Cut Pro's window first, as the Mac's do.
  sim::SimHotKeys hotKeys_;
  // Linux slows down no application for being in the background.
  platform::NoProcessActivity processActivity_;
  std::unique_ptr<sim::SimHostWindow> hostWindow_;
};

}  // namespace serifane
