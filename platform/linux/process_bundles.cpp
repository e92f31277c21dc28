#include "platform/linux/process_bundles.h"

#include <unordered_set>

#include "platform/linux/app_bundle.h"
#include "platform/linux/process_table.h"

namespace serifane::linuxos {

std::vector<ProcessBundles::Process> ProcessBundles::withIdentifier(std::string_view bundleIdentifier) {
  std::lock_guard lock(mutex_);
  // Read before listing, so that a process started during the listing is seen at the next look.
  const auto lastStarted = ProcessTable::lastProcessId();
  if (!lastStarted || lastStarted != lastStartedBefore_ || settling_) relist();
  lastStartedBefore_ = lastStarted;

  std::vector<Process> found;
  for (const auto pid : inBundles_) {
    const auto known = known_.find(pid);
    if (known == known_.end() || known->second.bundleIdentifier != bundleIdentifier) continue;
    // Ended since the listing, or ended but not yet collected by its parent and still listed.
    if (!ProcessTable::isAlive(pid, known->second.startTime)) continue;
    found.push_back({pid, known->second.startTime});
  }
  return found;
}

void ProcessBundles::relist() {
  const auto entries = ProcessTable::list();
  inBundles_.clear();
  settling_ = false;
  std::unordered_set<platform::ProcessId> present;
  present.reserve(entries.size());
  for (const auto& entry : entries) {
    present.insert(entry.pid);
    auto known = known_.find(entry.pid);
    const bool same = known != known_.end() && known->second.mark == entry.mark;
    if (!same || !known->second.settled) {
      auto fresh = look(entry.pid, entry.mark);
      if (!fresh) {
        if (known != known_.end()) known_.erase(known);
        continue;
      }
      // The second look at the same process: settled when its program did not change between them.
      if (same && fresh->program == known->second.program) {
        known->second.settled = true;
      } else {
        known = known_.insert_or_assign(entry.pid, std::move(*fresh)).first;
      }
    }
    settling_ = settling_ || !known->second.settled;
    if (known->second.bundleIdentifier) inBundles_.push_back(entry.pid);
  }
  std::erase_if(known_, [&](const auto& item) { return !present.contains(item.first); });
}

std::optional<ProcessBundles::Known> ProcessBundles::look(platform::ProcessId pid, std::uint64_t mark) {
  ++reads_;
  Known fresh;
  fresh.mark = mark;
  fresh.program = ProcessTable::executablePath(pid);
  if (!fresh.program) return fresh;
  const auto bundlePath = AppBundle::bundlePathContaining(*fresh.program);
  if (!bundlePath) return fresh;
  const auto bundle = AppBundle::open(*bundlePath);
  if (!bundle || !bundle->identifier()) return fresh;
  const auto status = ProcessTable::status(pid);
  if (!status) return std::nullopt;
  fresh.bundleIdentifier = bundle->identifier();
  fresh.startTime = status->startTime;
  return fresh;
}

std::uint64_t ProcessBundles::reads() const {
  std::lock_guard lock(mutex_);
  return reads_;
}

}  // namespace serifane::linuxos
