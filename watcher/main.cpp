// SerifaneWatcher: launches Typeloom while the host runs and asks it to quit when the host has
// quit. A background program without windows and without Qt: it sleeps in its own main loop
// between reconciles, and runs until it is killed.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/linux/linux_workspace.h"
#include "platform/linux/main_loop.h"
#include "watcher/watcher.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv, argv + argc);
  try {
    serifane::linuxos::MainLoop loop;
    serifane::linuxos::LinuxWorkspace workspace(loop);
    serifane::watcher::Watcher watcher(workspace, loop, serifane::watcher::WatcherOptions::parse(args),
                                       [](std::string_view text) {
                                         std::fwrite(text.data(), 1, text.size(), stderr);
                                         std::fflush(stderr);
                                       });
    watcher.start();
    loop.run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "SerifaneWatcher cannot run: %s\n", error.what());
    return 1;
  }
}
