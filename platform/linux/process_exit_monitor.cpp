#include "platform/linux/process_exit_monitor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "platform/linux/pidfd.h"

namespace serifane::linuxos {

ProcessExitMonitor::ProcessExitMonitor(ExitHandler onExit)
    : onExit_(std::move(onExit)), wakeUp_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), thread_([this] { run(); }) {}

ProcessExitMonitor::~ProcessExitMonitor() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake();
  thread_.join();
  for (const auto& [pid, watched] : watched_) close(watched.handle);
  if (wakeUp_ >= 0) close(wakeUp_);
}

void ProcessExitMonitor::watch(const platform::RunningApplicationRef& application, bool isOurChild) {
  const auto pid = application->processIdentifier();
  {
    std::lock_guard lock(mutex_);
    if (watched_.contains(pid)) return;
    // Without a handle (the process already gone, or no descriptor left) the end goes unannounced;
    // the workspace's users poll as well.
    const int handle = pidfd_open(pid, 0);
    if (handle < 0) return;
    watched_.emplace(pid, Watched{handle, application, isOurChild});
  }
  wake();
}

void ProcessExitMonitor::wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] auto written = write(wakeUp_, &one, sizeof one);
}

void ProcessExitMonitor::run() {
  std::vector<pollfd> handles;
  std::vector<platform::ProcessId> pids;
  for (;;) {
    handles.assign(1, pollfd{wakeUp_, POLLIN, 0});
    pids.assign(1, 0);
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      for (const auto& [pid, watched] : watched_) {
        handles.push_back(pollfd{watched.handle, POLLIN, 0});
        pids.push_back(pid);
      }
    }
    if (poll(handles.data(), handles.size(), -1) < 0) continue;
    if (handles[0].revents != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] auto read = ::read(wakeUp_, &count, sizeof count);
    }
    std::vector<platform::RunningApplicationRef> ended;
    {
      std::lock_guard lock(mutex_);
      for (std::size_t i = 1; i < handles.size(); ++i) {
        if (handles[i].revents == 0) continue;
        auto found = watched_.find(pids[i]);
        if (found == watched_.end()) continue;
        if (found->second.isOurChild) {
          siginfo_t info{};
          waitid(P_PIDFD, static_cast<id_t>(found->second.handle), &info, WEXITED | WNOHANG);
        }
        close(found->second.handle);
        ended.push_back(std::move(found->second.application));
        watched_.erase(found);
      }
    }
    for (const auto& application : ended) onExit_(application);
  }
}

}  // namespace serifane::linuxos
