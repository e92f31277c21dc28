// SerifaneWatcher on the Mac: launches Typeloom while Final Cut Pro runs and asks it to quit when
// Final Cut Pro has quit. A background agent without windows or Dock icon, started at login by
// its launch agent; it runs until it is stopped.
#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/mac/background_agent.h"
#include "platform/mac/mac_workspace.h"
#include "platform/qt/qt_scheduler.h"
#include "watcher/watcher.h"

int main(int argc, char** argv) {
  // Taken before Qt sees the command line, which it may edit.
  const std::vector<std::string> args(argv, argv + argc);
  QCoreApplication application(argc, argv);
  serifane::mac::becomeBackgroundAgent();
  serifane::qt::QtScheduler scheduler;
  serifane::mac::MacWorkspace workspace(scheduler);
  serifane::watcher::Watcher watcher(workspace, scheduler, serifane::watcher::WatcherOptions::parse(args),
                                     [](std::string_view text) {
                                       std::fwrite(text.data(), 1, text.size(), stderr);
                                       std::fflush(stderr);
                                     });
  watcher.start();
  return QCoreApplication::exec();
}
