// Serifane on the Mac: the menu-bar application beside the real Final Cut Pro.
#include <QApplication>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main.h"
#include "run/mac/mac_session.h"

namespace {

int runMacApplication(int argc, char** argv) {
  using namespace serifane;
  std::vector<std::string> arguments(argv, argv + argc);
  QApplication application(argc, argv);
  MacSession session(std::move(arguments));
  AppDelegate delegate(session.context());
  return session.run(delegate);
}

}  // namespace

int main(int argc, char** argv) { return serifane::Main::main(argc, argv, runMacApplication); }
