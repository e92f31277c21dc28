#include "platform/linux/linux_workspace.h"

#include <spawn.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include "platform/linux/app_bundle.h"
#include "platform/linux/linux_running_application.h"
#include "platform/linux/process_table.h"

extern char** environ;

namespace serifane::linuxos {

namespace {

struct Spawned {
  platform::ProcessId pid = 0;
  int error = 0;
};

// Runs the program directly, without a shell, so no argument is ever interpreted.
Spawned spawn(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The quit request is SIGTERM: the application must not inherit it blocked or ignored.
  sigset_t noSignals;
  sigemptyset(&noSignals);
  posix_spawnattr_setsigmask(&attributes, &noSignals);
  sigset_t quitSignal;
  sigemptyset(&quitSignal);
  sigaddset(&quitSignal, SIGTERM);
  posix_spawnattr_setsigdefault(&attributes, &quitSignal);
  // A session of its own, as for an application the system launches: a signal to the
  // launcher's terminal or process group does not reach it.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

  Spawned spawned;
  pid_t pid = 0;
  spawned.error = posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  spawned.pid = pid;
  posix_spawnattr_destroy(&attributes);
  return spawned;
}

}  // namespace

LinuxWorkspace::LinuxWorkspace(platform::Scheduler& scheduler)
    : scheduler_(scheduler),
      observers_(std::make_shared<platform::WorkspaceObservers>(scheduler)),
      exits_([observers = observers_](const platform::RunningApplicationRef& application) {
        observers->post(platform::WorkspaceEvent::didTerminateApplication, application);
      }) {}

std::vector<platform::RunningApplicationRef> LinuxWorkspace::runningApplications(
    std::string_view bundleIdentifier) const {
  std::vector<platform::RunningApplicationRef> applications;
  for (const auto& process : bundles_.withIdentifier(bundleIdentifier)) {
    auto application = std::make_shared<LinuxRunningApplication>(process.pid, process.startTime,
                                                                 std::string(bundleIdentifier));
    exits_.watch(application, false);
    applications.push_back(std::move(application));
  }
  return applications;
}

platform::RunningApplicationRef LinuxWorkspace::frontmostApplication() const { return nullptr; }

std::optional<std::string> LinuxWorkspace::bundleIdentifierOfBundle(const std::string& bundlePath) const {
  auto bundle = AppBundle::open(bundlePath);
  return bundle ? bundle->identifier() : std::nullopt;
}

bool LinuxWorkspace::fileExists(const std::string& path) const {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

void LinuxWorkspace::openApplication(const std::string& bundlePath, const platform::OpenConfiguration& configuration,
                                     platform::OpenCompletion completion) {
  platform::RunningApplicationRef launched;
  std::optional<platform::LaunchError> error;
  auto bundle = AppBundle::open(bundlePath);
  auto program = bundle ? bundle->executablePath() : std::nullopt;
  if (!bundle) {
    error = platform::LaunchError{"The application bundle \"" + bundlePath + "\" cannot be read."};
  } else if (!program) {
    error = platform::LaunchError{"The application bundle \"" + bundlePath + "\" names no executable."};
  } else if (auto spawned = spawn(*program, configuration.arguments); spawned.error != 0) {
    error = platform::LaunchError{"The application \"" + bundlePath +
                                  "\" could not be launched: " + std::strerror(spawned.error) + "."};
  } else {
    // Our child stays listed in /proc until the monitor collects it, so its start time is there.
    auto status = ProcessTable::status(spawned.pid);
    launched = std::make_shared<LinuxRunningApplication>(spawned.pid, status ? status->startTime : 0,
                                                         bundle->identifier());
    exits_.watch(launched, true);
    observers_->post(platform::WorkspaceEvent::didLaunchApplication, launched);
  }
  scheduler_.async([completion = std::move(completion), launched, error = std::move(error)] {
    completion(launched, error);
  });
}

bool LinuxWorkspace::openURL(const std::string&) { return false; }

platform::ObserverId LinuxWorkspace::addObserver(platform::WorkspaceEvent event, platform::WorkspaceObserver observer) {
  return observers_->add(event, std::move(observer));
}

void LinuxWorkspace::removeObserver(platform::ObserverId id) { observers_->remove(id); }

}  // namespace serifane::linuxos
