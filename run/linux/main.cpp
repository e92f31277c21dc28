// Serifane on Linux: the menu-bar application beside the simulated Final Cut Pro, whose editing
// window it shows, with Qt for the event loop, windows, screens and alerts.
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/main.h"
#include "run/linux/linux_font_names.h"
#include "run/linux/linux_options.h"
#include "run/linux/linux_session.h"
#include "run/linux/quiet_start.h"
#include "simhost/view/host_families.h"

namespace {

constexpr int kUsageError = 2;

// Options or files that cannot be read end the run with status 2 before a session is built; after
// that the status is the session's.
int runLinuxApplication(int argc, char** argv) {
  using namespace serifane;
  provideRuntimeFolder();
  leaveOutPlatformLimitNotes();
  QApplication application(argc, argv);
  // Copied after the QApplication is made, since that takes the options it knows itself, such as
  // `-platform`, out of argv and lowers argc to match.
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
  // An empty list is only reported and the run goes on, unlike a list that cannot be read.
  if (families->empty()) std::fprintf(stderr, "Serifane: Final Cut Pro's font menu lists no family\n");
  auto fontNames = linuxFontNames(options->namesFile, *families, error, [](const std::string& problem) {
    std::fprintf(stderr, "Serifane: %s\n", problem.c_str());
  });
  if (!fontNames) {
    std::fprintf(stderr, "Serifane: %s\n", error.c_str());
    return kUsageError;
  }
  // Made before the delegate and so destroyed after it: the delegate works on platform objects
  // that the session owns.
  LinuxSession session(std::move(arguments), std::move(*options), *families, std::move(fontNames));
  AppDelegate delegate(session.context());
  return session.run(delegate);
}

}  // namespace

int main(int argc, char** argv) { return serifane::Main::main(argc, argv, runLinuxApplication); }
