#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace serifane::testing {

// A real X server for the tests, as a person's desktop has one: Xvfb with the openbox window
// manager, on a display number of its own, 1920 x 1080. DISPLAY names it while it runs.
class XDisplay final {
 public:
  // Starts both; none, with the reason in `why`, when the server cannot start (not installed, no
  // room for a display).
  static std::optional<XDisplay> start(std::string& why);
  XDisplay(XDisplay&& other) noexcept;
  XDisplay& operator=(XDisplay&&) = delete;
  ~XDisplay();

  // Ends the window manager and starts a new one, as when a desktop session restarts it. False
  // when it did not come back.
  bool restartWindowManager();
  // Whether the window manager manages the screen.
  bool windowManaged() const { return windowManaged_; }

 private:
  XDisplay(pid_t server, std::string display);
  bool startWindowManager();

  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  bool windowManaged_ = false;
  std::string display_;
};

// Runs a program found on PATH with the arguments, quietly, and waits for it; its standard output,
// or none when it could not run or failed.
std::optional<std::string> runTool(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace serifane::testing
