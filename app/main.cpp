#include "app/main.h"

#include <QApplication>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/linux_options.h"
#include "app/linux_session.h"
#include "app/self_test.h"
#include "platform/sim/view/host_families.h"

namespace serifane {

namespace {

constexpr int kSelfTestFailed = 1;
constexpr int kUsageError = 2;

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
  std::vector<std::string> arguments(argv, argv + argc);
  std::string error;
  auto options = LinuxOptions::parse(arguments, error);
  if (!options) {
    std::fprintf(stderr, "Serifane: %s\n", error.c_str());
    return kUsageError;
  }
  const auto families = sim::hostFamilies(options->familiesFile);
  if (!families) {
    std::fprintf(stderr, "Serifane: cannot read the family names in %s\n", options->familiesFile->c_str());
    return kUsageError;
  }
  if (families->empty()) std::fprintf(stderr, "Serifane: Final Cut Pro's font menu lists no family\n");
  LinuxSession session(std::move(arguments), std::move(*options), *families);
  AppDelegate delegate(session.context());
  return session.run(delegate);
}

}  // namespace serifane

int main(int argc, char** argv) { return serifane::Main::main(argc, argv); }
