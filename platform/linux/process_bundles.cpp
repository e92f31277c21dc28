#include "platform/linux/process_bundles.h"

#include <unistd.h>

#include <unordered_set>

#include "platform/linux/app_bundle.h"
#include "platform/linux/process_table.h"

namespace serifane::linuxos {

ProcessBundles::ProcessBundles(std::uint64_t settlingSeconds) : settlingSeconds_(settlingSeconds) {}

std::vector<ProcessBundles::Process> ProcessBundles::withIdentifier(std::string_view bundleIdentifier) {
  const auto listed = ProcessTable::list();
  std::lock_guard lock(mutex_);
  std::vector<Process> found;
  std::unordered_set<platform::ProcessId> present;
  present.reserve(listed.size());
  for (const auto& entry : listed) {
    present.insert(entry.pid);
    auto known = known_.find(entry.pid);
    if (known == known_.end() || known->second.mark != entry.mark || !known->second.settled) {
      auto fresh = look(entry.pid, entry.mark, known == known_.end() ? nullptr : &known->second);
      if (!fresh) {
        if (known != known_.end()) known_.erase(known);
        continue;
      }
      known = known_.insert_or_assign(entry.pid, std::move(*fresh)).first;
    }
    if (known->second.bundleIdentifier != bundleIdentifier) continue;
    // A process that ended but was not yet collected by its parent is still listed.
    if (!ProcessTable::isAlive(entry.pid, known->second.startTime)) continue;
    found.push_back({entry.pid, known->second.startTime});
  }
  std::erase_if(known_, [&](const auto& item) { return !present.contains(item.first); });
  return found;
}

std::optional<ProcessBundles::Known> ProcessBundles::look(platform::ProcessId pid, std::uint64_t mark,
                                                         const Known* before) {
  ++reads_;
  const auto status = ProcessTable::status(pid);
  if (!status) return std::nullopt;
  // The same process, listed under a new mark: what is known of it still holds.
  if (before && before->settled && before->startTime == status->startTime) {
    Known same = *before;
    same.mark = mark;
    return same;
  }
  Known fresh;
  fresh.mark = mark;
  fresh.startTime = status->startTime;
  const auto ticksPerSecond = static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
  // Read the age first: a process old enough now had its program in place before it is read.
  fresh.settled = ProcessTable::ticksSinceBoot() >= status->startTime + settlingSeconds_ * ticksPerSecond;
  if (const auto executable = ProcessTable::executablePath(pid)) {
    if (const auto bundlePath = AppBundle::bundlePathContaining(*executable)) {
      if (const auto bundle = AppBundle::open(*bundlePath)) fresh.bundleIdentifier = bundle->identifier();
    }
  }
  return fresh;
}

std::uint64_t ProcessBundles::reads() const {
  std::lock_guard lock(mutex_);
  return reads_;
}

}  // namespace serifane::linuxos
