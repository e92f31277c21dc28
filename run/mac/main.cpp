// Serifane on the Mac: the menu-bar application beside the real Final Cut Pro.
#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main.h"
#include "platform/mac_process_settings.h"
#include "run/mac/mac_session.h"

namespace {

int runMacApplication(int argc, char** argv) {
  using namespace serifane;
  // Before the application object exists: Qt's cocoa plugin reads them as it starts and as it
  // first raises a window.
  platform::applySwitches(platform::macApplicationSwitches(), [](std::string_view name, std::string_view value) {
    setenv(std::string(name).c_str(), std::string(value).c_str(), 1);
  });
  std::vector<std::string> arguments(argv, argv + argc);
  QApplication application(argc, argv);
  MacSession session(std::move(arguments));
  AppDelegate delegate(session.context());
  return session.run(delegate);
}

}  // namespace

int main(int argc, char** argv) { return serifane::Main::main(argc, argv, runMacApplication); }
