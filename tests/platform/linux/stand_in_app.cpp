// A stand-in application for tests that launch and quit real processes. It records each of its
// arguments as a line "argument <text>" in the file "<its executable>.record", then writes its
// process id to "<its executable>.pid"; on SIGTERM it records "SIGTERM" and exits. Started with
// "--become PROGRAM", it runs PROGRAM in its own place on SIGUSR1. When a test breaks it is not
// left behind for long: it ends by itself after two minutes.

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

constexpr unsigned kLifetimeSeconds = 120;

void append(const std::string& file, const std::string& line) {
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  [[maybe_unused]] auto written = write(fd, line.data(), line.size());
  close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  sigset_t awaited;
  sigemptyset(&awaited);
  sigaddset(&awaited, SIGTERM);
  sigaddset(&awaited, SIGUSR1);
  sigprocmask(SIG_BLOCK, &awaited, nullptr);
  alarm(kLifetimeSeconds);

  char self[4096];
  const auto length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return 1;
  const std::string executable(self, static_cast<std::size_t>(length));
  const auto record = executable + ".record";
  for (int i = 1; i < argc; ++i) append(record, std::string("argument ") + argv[i] + "\n");
  // Written whole and renamed into place, so a reader never sees half an identifier.
  const auto pidFile = executable + ".pid";
  append(pidFile + ".partial", std::to_string(getpid()));
  std::rename((pidFile + ".partial").c_str(), pidFile.c_str());

  for (int signal = 0; sigwait(&awaited, &signal) == 0;) {
    if (signal == SIGTERM) break;
    if (argc == 3 && std::string(argv[1]) == "--become") {
      char* program[] = {argv[2], nullptr};
      execv(argv[2], program);
      return 1;
    }
  }
  append(record, "SIGTERM\n");
  return 0;
}
