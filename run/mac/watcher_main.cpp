// SerifaneWatcher on the Mac: launches Typeloom while Final Cut Pro runs and asks it to quit when
// Final Cut Pro has quit. A background agent without windows or Dock icon, started at login by
// its launch agent; it runs until it is stopped, or until the system asks it to quit.
//
// No Qt: a QCoreApplication's event dispatcher on the Mac is the UNIX one unless
// QT_EVENT_DISPATCHER_CORE_FOUNDATION is set (QThreadPrivate::createEventDispatcher), and that
// one never services the main run loop or the main dispatch queue where the workspace's
// notifications arrive. The application's own loop does, and answers quit and log-out too.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/mac/background_agent.h"
#include "platform/mac/mac_main_queue.h"
#include "platform/mac/mac_workspace.h"
#include "watcher/watcher.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  serifane::mac::becomeBackgroundAgent();
  serifane::mac::MacMainQueue mainQueue;
  serifane::mac::MacWorkspace workspace(mainQueue);
  serifane::watcher::Watcher watcher(workspace, mainQueue, serifane::watcher::WatcherOptions::parse(args),
                                     [](std::string_view text) {
                                       std::fwrite(text.data(), 1, text.size(), stderr);
                                       std::fflush(stderr);
                                     });
  watcher.start();
  serifane::mac::runBackgroundAgent();
}
