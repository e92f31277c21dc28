#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace serifane::watcher {

// What the watcher follows and what it launches, from its command line:
//   --host-bundle <bundle identifier>   the host to follow, by default Final Cut Pro
//   --helper-path <path>                the application bundle to launch, by default the installed Typeloom
struct WatcherOptions {
  static constexpr std::string_view kDefaultHostID = "com.apple.FinalCut";
  static constexpr std::string_view kDefaultHelperPath = "/Applications/Typeloom.app";

  std::string hostID;
  std::string helperPath;

  // args holds the whole command line, program path first.
  static WatcherOptions parse(const std::vector<std::string>& args);
};

// The argument after the first one equal to flag, taken unchanged even when it begins with "--";
// nothing when the flag is absent or is the last argument.
std::optional<std::string> option(const std::vector<std::string>& args, std::string_view flag);

}  // namespace serifane::watcher
