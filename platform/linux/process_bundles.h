#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/workspace.h"

namespace serifane::linuxos {

// Which application bundle each process runs from, remembered by process, so that a look at the
// running applications costs one listing of /proc plus whatever is new in it, and when nothing
// has started since the last listing, not even that. A process is known by its id and its /proc
// entry (see ProcessTable::Entry); one gone from the listing is forgotten, one under a new entry
// is read as new.
//
// A process that has just started may not have replaced its parent's program yet: what its
// program is counts for good only once two looks, a listing apart, found the same one. (A process
// that replaces its program later than that is not noticed; an application launched by the
// system never does.) The processes found in a bundle carry their start time, which tells them
// apart from later processes under the same id.
//
// Thread-safe.
class ProcessBundles final {
 public:
  struct Process {
    platform::ProcessId pid = 0;
    std::uint64_t startTime = 0;
  };

  // The live processes whose program lies in a bundle with this identifier, in /proc's order.
  std::vector<Process> withIdentifier(std::string_view bundleIdentifier);

  // How many times a process was read (its program, and its bundle when it lies in one).
  std::uint64_t reads() const;

 private:
  struct Known {
    std::uint64_t mark = 0;
    // Nothing when /proc does not tell (a kernel thread, a process of another user).
    std::optional<std::string> program;
    // Nothing: the program lies in no bundle, or its bundle cannot be read.
    std::optional<std::string> bundleIdentifier;
    std::uint64_t startTime = 0;
    bool settled = false;
  };

  // Lists /proc, reading what is new, and updates what is known.
  void relist();
  // Reads what the process runs now; nothing when it is gone.
  std::optional<Known> look(platform::ProcessId pid, std::uint64_t mark);

  mutable std::mutex mutex_;
  // The processes the last listing found running from a bundle, in /proc's order: usually few,
  // so that a look when nothing has started touches little.
  std::vector<platform::ProcessId> inBundles_;
  std::unordered_map<platform::ProcessId, Known> known_;
  // The last identifier given out before the last listing, and whether a process it found still
  // waits for its second look.
  std::optional<platform::ProcessId> lastStartedBefore_;
  bool settling_ = false;
  std::uint64_t reads_ = 0;
};

}  // namespace serifane::linuxos
