#include "watcher/watcher_options.h"

#include <algorithm>

namespace serifane::watcher {

std::optional<std::string> option(const std::vector<std::string>& args, std::string_view flag) {
  auto found = std::find(args.begin(), args.end(), flag);
  if (found == args.end() || std::next(found) == args.end()) return std::nullopt;
  return *std::next(found);
}

WatcherOptions WatcherOptions::parse(const std::vector<std::string>& args) {
  return {
      .hostID = option(args, "--host-bundle").value_or(std::string(kDefaultHostID)),
      .helperPath = option(args, "--helper-path").value_or(std::string(kDefaultHelperPath)),
  };
}

}  // namespace serifane::watcher
