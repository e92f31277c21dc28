#include "platform/linux/linux_running_application.h"

#include <unistd.h>

#include <csignal>
#include <utility>

#include "platform/linux/pidfd.h"
#include "platform/linux/process_table.h"

namespace serifane::linuxos {

LinuxRunningApplication::LinuxRunningApplication(platform::ProcessId pid, std::uint64_t startTime,
                                                 std::optional<std::string> bundleIdentifier)
    : pid_(pid), startTime_(startTime), bundleIdentifier_(std::move(bundleIdentifier)) {}

bool LinuxRunningApplication::isTerminated() const { return !ProcessTable::isAlive(pid_, startTime_); }

bool LinuxRunningApplication::activate() { return false; }

bool LinuxRunningApplication::terminate() {
  // A process handle, checked after it was taken, cannot reach a later process under the same
  // identifier the way a plain kill() could.
  const int handle = pidfd_open(pid_, 0);
  if (handle < 0) return false;
  const bool sent = ProcessTable::isAlive(pid_, startTime_) && pidfd_send_signal(handle, SIGTERM, nullptr, 0) == 0;
  close(handle);
  return sent;
}

}  // namespace serifane::linuxos
