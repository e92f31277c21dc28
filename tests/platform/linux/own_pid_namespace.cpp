#include "tests/platform/linux/own_pid_namespace.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

namespace serifane::testing {

namespace {

// The exit status of a process that could not make the namespaces or mount their /proc.
constexpr int kRefused = 125;

bool writeFile(const char* path, const std::string& text) {
  const int file = open(path, O_WRONLY | O_CLOEXEC);
  if (file < 0) return false;
  const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(file);
  return written;
}

// In the namespace's first process: its own /proc, then body, its answer written to `answer`.
[[noreturn]] void runFirstProcess(const std::function<std::string()>& body, int answer) {
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
    _exit(kRefused);
  }
  std::string text;
  try {
    text = body();
  } catch (const std::exception& error) {
    text = std::string("failed: ") + error.what();
  }
  for (std::size_t written = 0; written < text.size();) {
    const auto count = write(answer, text.data() + written, text.size() - written);
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  _exit(0);
}

// In a child of the test: the namespaces, then their first process, whose status it ends with.
[[noreturn]] void makeNamespaces(const std::function<std::string()>& body, int answer) {
  // Read before the user namespace maps them.
  const auto uid = std::to_string(geteuid());
  const auto gid = std::to_string(getegid());
  if (unshare(CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNS) != 0 || !writeFile("/proc/self/setgroups", "deny") ||
      !writeFile("/proc/self/uid_map", "0 " + uid + " 1") || !writeFile("/proc/self/gid_map", "0 " + gid + " 1")) {
    _exit(kRefused);
  }
  const pid_t first = fork();
  if (first < 0) _exit(kRefused);
  if (first == 0) runFirstProcess(body, answer);
  int status = 0;
  while (waitpid(first, &status, 0) < 0 && errno == EINTR) {
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

}  // namespace

std::optional<std::string> runInOwnPidNamespace(const std::function<std::string()>& body) {
  int answer[2];
  if (pipe2(answer, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) {
    close(answer[0]);
    close(answer[1]);
    return std::nullopt;
  }
  if (child == 0) {
    close(answer[0]);
    makeNamespaces(body, answer[1]);
  }
  close(answer[1]);
  std::string text;
  char chunk[4096];
  for (;;) {
    const auto count = read(answer[0], chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    text.append(chunk, static_cast<std::size_t>(count));
  }
  close(answer[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kRefused) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += "\n(the namespace's first process ended badly)";
  return text;
}

bool reuseProcessIdNext(pid_t pid) {
  return writeFile("/proc/sys/kernel/ns_last_pid", std::to_string(pid - 1));
}

}  // namespace serifane::testing
