#pragma once

#include <optional>
#include <string>
#include <vector>

namespace serifane {

// The options of the application on Linux, beside those of the application itself:
//
//   --families FILE       the simulated Final Cut Pro's font menu lists the names of FILE, one a
//                         line, instead of the families installed on this machine
//   --names FILE          the families' other names are those of FILE (a family, a tab, its other
//                         names separated by tabs), instead of those the installed fonts give
//   --scripted-session    plays a short session by itself and ends (see ScriptedSession)
//   --session-folder DIR  where that session saves its pictures and keeps its settings
//   --query TEXT          what that session types ("hei" unless given)
struct LinuxOptions {
  std::optional<std::string> familiesFile;
  std::optional<std::string> namesFile;
  bool scriptedSession = false;
  std::optional<std::string> sessionFolder;
  std::string query = "hei";

  // The options among the arguments (the program's name first); none, with a sentence in
  // `error`, when an option lacks its value.
  static std::optional<LinuxOptions> parse(const std::vector<std::string>& arguments, std::string& error);
};

}  // namespace serifane
