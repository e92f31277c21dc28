/*
 * Picks the Linux options out of the arguments in one pass and leaves the list as it was, so that
 * the application can still be given all of it.
 */
#include "run/linux/linux_options.h"

namespace serifane {

std::optional<LinuxOptions> LinuxOptions::parse(const std::vector<std::string>& arguments, std::string& error) {
  LinuxOptions options;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--scripted-session") {
      options.scriptedSession = true;
      continue;
    }
    // The application's own options, and anything else, are left to it.
    if (option != "--families" && option != "--names" && option != "--session-folder" && option != "--query") continue;
    if (i + 1 == arguments.size()) {
      error = option + " needs a value";
      return std::nullopt;
    }
    // Taken whatever it looks like, and stepped past: `--query --names` searches for "--names". A
    // repeated option keeps its last value.
    const std::string& value = arguments[++i];
    if (option == "--families") {
      options.familiesFile = value;
    } else if (option == "--names") {
      options.namesFile = value;
    } else if (option == "--session-folder") {
      options.sessionFolder = value;
    } else {
      options.query = value;
    }
  }
  return options;
}

}  // namespace serifane
