#include "tests/platform/linux/own_pid_namespace.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

void writeAll(int descriptor, const std::string& text) {
  for (std::size_t written = 0; written < text.size();) {
    const auto count = write(descriptor, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    written += static_cast<std::size_t>(count);
  }
}

[[noreturn]] void refuse(int answer, const char* step) {
  writeAll(answer, std::string(step) + ": " + std::strerror(errno));
  _exit(kRefused);
}

// In the namespace's first process: its own /proc, then body, its answer written to `answer`.
[[noreturn]] void runFirstProcess(const std::function<std::string()>& body, int answer) {
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) refuse(answer, "making the mounts private");
  if (mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) refuse(answer, "mounting /proc");
  std::string text;
  try {
    text = body();
  } catch (const std::exception& error) {
    text = std::string("failed: ") + error.what();
  }
  writeAll(answer, text);
  _exit(0);
}

// In a child of the test: the namespaces, then their first process, whose status it ends with.
[[noreturn]] void makeNamespaces(const std::function<std::string()>& body, int answer) {
  // Read before the user namespace maps them.
  const auto uid = std::to_string(geteuid());
  const auto gid = std::to_string(getegid());
  if (unshare(CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNS) != 0) refuse(answer, "unshare");
  if (!writeFile("/proc/self/setgroups", "deny") || !writeFile("/proc/self/uid_map", "0 " + uid + " 1") ||
      !writeFile("/proc/self/gid_map", "0 " + gid + " 1")) {
    refuse(answer, "mapping the user");
  }
  const pid_t first = fork();
  if (first < 0) refuse(answer, "fork");
  if (first == 0) runFirstProcess(body, answer);
  int status = 0;
  while (waitpid(first, &status, 0) < 0 && errno == EINTR) {
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

}  // namespace

NamespaceRun runInOwnPidNamespace(const std::function<std::string()>& body) {
  int answer[2];
  if (pipe2(answer, O_CLOEXEC) != 0) return {false, std::string("pipe: ") + std::strerror(errno)};
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(answer[0]);
    close(answer[1]);
    return {false, std::string("fork: ") + std::strerror(error)};
  }
  if (child == 0) {
    close(answer[0]);
    makeNamespaces(body, answer[1]);
  }
  close(answer[1]);
  NamespaceRun run;
  char chunk[4096];
  for (;;) {
    const auto count = read(answer[0], chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    run.text.append(chunk, static_cast<std::size_t>(count));
  }
  close(answer[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.ran = !(WIFEXITED(status) && WEXITSTATUS(status) == kRefused);
  if (run.ran && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    run.text += "\n(the namespace's first process ended badly)";
  }
  return run;
}

bool reuseProcessIdNext(pid_t pid) {
  return writeFile("/proc/sys/kernel/ns_last_pid", std::to_string(pid - 1));
}

}  // namespace serifane::testing
