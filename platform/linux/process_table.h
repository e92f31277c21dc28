#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/workspace.h"

namespace serifane::linuxos {

// What /proc tells about processes. A process identifier alone may be reused by a later process;
// together with its start time it names one process for good.
class ProcessTable final {
 public:
  struct Status {
    // False once the process has exited, even while its parent has not yet collected it.
    bool alive = false;
    // Clock ticks after boot; differs between two processes that had the same identifier.
    std::uint64_t startTime = 0;
  };

  // A process as one listing of /proc shows it.
  struct Entry {
    platform::ProcessId pid = 0;
    // The serial number of the process's folder in /proc. It stays the same while the process
    // lives (unless the system drops the folder from its caches) and is never that of an earlier
    // process under the same identifier.
    std::uint64_t mark = 0;
  };

  ProcessTable() = delete;

  // Every process of the system that /proc shows us: one listing of a folder, nothing read
  // inside it.
  static std::vector<Entry> list();
  // The identifier most recently given to a new process or thread; while it stays the same,
  // nothing has started. Nothing when /proc does not tell.
  static std::optional<platform::ProcessId> lastProcessId();
  // The program the process runs; nothing once it has exited or when /proc does not tell us.
  static std::optional<std::string> executablePath(platform::ProcessId pid);
  // Nothing when no process has this identifier.
  static std::optional<Status> status(platform::ProcessId pid);
  // Whether the process that started at startTime is still running.
  static bool isAlive(platform::ProcessId pid, std::uint64_t startTime);
};

}  // namespace serifane::linuxos
