#include "tests/run/linux/x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace serifane::testing {

namespace {

// Xvfb says its display number once it accepts clients; this bounds the wait.
constexpr int kServerStartMs = 10'000;
// openbox takes a moment to manage the screen.
constexpr auto kWindowManagerStart = std::chrono::seconds(10);

std::vector<char*> argvOf(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const auto& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Starts a program found on PATH that ends with the tests, however they end: the server and the
// window manager must not outlive a crashed test program. Its output goes nowhere; `keepOpen`
// stays open in it.
pid_t spawnTied(const std::vector<std::string>& command, int keepOpen = -1) {
  std::vector<char*> argv = argvOf(command);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(1);
  const int nowhere = open("/dev/null", O_RDWR);
  dup2(nowhere, 0);
  dup2(nowhere, 1);
  dup2(nowhere, 2);
  if (keepOpen >= 0) fcntl(keepOpen, F_SETFD, 0);
  execvp(argv[0], argv.data());
  _exit(127);
}

// Starts a program found on PATH whose standard output goes to `output`.
pid_t spawn(const std::vector<std::string>& command, int output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = argvOf(command);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed != 0 ? -1 : pid;
}

void end(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid = -1;
}

}  // namespace

std::optional<std::string> runTool(const std::string& program, const std::vector<std::string>& arguments) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  std::vector<std::string> command{program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const pid_t pid = spawn(command, ends[1]);
  close(ends[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  close(ends[0]);
  if (pid < 0) return std::nullopt;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

std::optional<XDisplay> XDisplay::start(std::string& why) {
  int ends[2];
  if (pipe(ends) != 0) {
    why = "no pipe for Xvfb";
    return std::nullopt;
  }
  fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  const pid_t server = spawnTied(
      {"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"}, ends[1]);
  close(ends[1]);
  std::string number;
  pollfd ready{ends[0], POLLIN, 0};
  while (server > 0 && poll(&ready, 1, kServerStartMs) > 0) {
    char c = 0;
    if (read(ends[0], &c, 1) != 1 || c == '\n') break;
    number.push_back(c);
  }
  close(ends[0]);
  if (server < 0 || number.empty()) {
    why = "Xvfb did not start (is it installed?)";
    pid_t started = server;
    end(started);
    return std::nullopt;
  }
  XDisplay display(server, ":" + number);
  display.windowManaged_ = display.startWindowManager();
  return display;
}

XDisplay::XDisplay(pid_t server, std::string display) : server_(server), display_(std::move(display)) {
  setenv("DISPLAY", display_.c_str(), 1);
}

XDisplay::XDisplay(XDisplay&& other) noexcept
    : server_(other.server_),
      windowManager_(other.windowManager_),
      windowManaged_(other.windowManaged_),
      display_(std::move(other.display_)) {
  other.server_ = -1;
  other.windowManager_ = -1;
}

XDisplay::~XDisplay() {
  end(windowManager_);
  end(server_);
}

bool XDisplay::startWindowManager() {
  const auto deadline = std::chrono::steady_clock::now() + kWindowManagerStart;
  while (std::chrono::steady_clock::now() < deadline) {
    // Started again should it have ended without managing the screen.
    if (windowManager_ <= 0 || waitpid(windowManager_, nullptr, WNOHANG) == windowManager_) {
      windowManager_ = spawnTied({"openbox", "--sm-disable"});
      if (windowManager_ < 0) return false;
    }
    // It manages the screen once it names itself on the root window.
    const auto check = runTool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
    if (check && check->find("window id") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool XDisplay::restartWindowManager() {
  end(windowManager_);
  // The old one's mark on the root window stays behind it.
  runTool("xprop", {"-root", "-remove", "_NET_SUPPORTING_WM_CHECK"});
  windowManaged_ = startWindowManager();
  return windowManaged_;
}

}  // namespace serifane::testing
