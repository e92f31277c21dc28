#include "app/main.h"

#include <QApplication>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/linux_session.h"
#include "app/self_test.h"

namespace serifane {

namespace {

constexpr int kSelfTestFailed = 1;

bool hasArgument(int argc, char** argv, std::string_view wanted) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == wanted) return true;
  }
  return false;
}

}  // namespace

int Main::main(int argc, char** argv) {
  if (hasArgument(argc, argv, "--self-test")) {
    // A failed check ends silently; only the missing pass line tells.
    if (!selfTestPasses()) return kSelfTestFailed;
    std::printf("%s\n", kSelfTestPassLine);
    return 0;
  }
  QApplication application(argc, argv);
  LinuxSession session(std::vector<std::string>(argv, argv + argc));
  AppDelegate delegate(session.context());
  session.run(delegate);
  return 0;
}

}  // namespace serifane

int main(int argc, char** argv) { return serifane::Main::main(argc, argv); }
