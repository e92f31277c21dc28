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

// Which application bundle each process runs from, remembered by (process id, start time), so
// that a look at the running applications costs one listing of /proc plus whatever is new in it:
// a process already known, under an unchanged /proc entry, is not read again. A process gone from
// the listing is forgotten; one whose entry changed is looked at again, and keeps what was known
// of it only when its start time shows it is the same process.
//
// A process that has just started may not have replaced its parent's program yet: what its
// program is counts for good only once the process is older than its settling time (kSettlingSeconds); until then it
// is read again at every look. (A process that replaces its program later than that is not
// noticed; an application launched by the system never does.)
//
// Thread-safe.
class ProcessBundles final {
 public:
  // Far longer than a program takes to start another in a new process.
  static constexpr std::uint64_t kSettlingSeconds = 1;

  explicit ProcessBundles(std::uint64_t settlingSeconds = kSettlingSeconds);

  struct Process {
    platform::ProcessId pid = 0;
    std::uint64_t startTime = 0;
  };

  // The live processes whose program lies in a bundle with this identifier, in /proc's order.
  std::vector<Process> withIdentifier(std::string_view bundleIdentifier);

  // How many processes were read (their start time, program or bundle) since this was made.
  std::uint64_t reads() const;

 private:
  struct Known {
    std::uint64_t mark = 0;
    std::uint64_t startTime = 0;
    // Nothing: the program lies in no bundle, or its bundle cannot be read.
    std::optional<std::string> bundleIdentifier;
    bool settled = false;
  };

  // Reads the process anew; nothing when it is gone or /proc does not tell.
  std::optional<Known> look(platform::ProcessId pid, std::uint64_t mark, const Known* before);

  const std::uint64_t settlingSeconds_;
  mutable std::mutex mutex_;
  std::unordered_map<platform::ProcessId, Known> known_;
  std::uint64_t reads_ = 0;
};

}  // namespace serifane::linuxos
