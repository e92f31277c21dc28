// SerifaneWatcher: launches Typeloom while the host runs and asks it to quit when the host has
// quit. A background program without windows (a Qt Core event loop); it runs until it is killed.

#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/linux/linux_workspace.h"
#include "platform/qt/qt_scheduler.h"
#include "watcher/watcher.h"

int main(int argc, char** argv) {
  // Taken before Qt sees the command line, which it may edit.
  const std::vector<std::string> args(argv, argv + argc);
  QCoreApplication application(argc, argv);
  serifane::qt::QtScheduler scheduler;
  serifane::linuxos::LinuxWorkspace workspace(scheduler);
  serifane::watcher::Watcher watcher(workspace, scheduler, serifane::watcher::WatcherOptions::parse(args),
                                     [](std::string_view text) {
                                       std::fwrite(text.data(), 1, text.size(), stderr);
                                       std::fflush(stderr);
                                     });
  watcher.start();
  return QCoreApplication::exec();
}
