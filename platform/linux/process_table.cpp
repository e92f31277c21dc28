#include "platform/linux/process_table.h"

#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

namespace serifane::linuxos {

namespace {

std::optional<platform::ProcessId> parseProcessId(std::string_view text) {
  platform::ProcessId pid = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
  if (error != std::errc() || end != text.data() + text.size() || pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace

std::vector<ProcessTable::Entry> ProcessTable::list() {
  std::vector<Entry> entries;
  std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (!proc) return entries;
  while (const dirent* entry = readdir(proc.get())) {
    if (auto pid = parseProcessId(entry->d_name)) entries.push_back({*pid, entry->d_ino});
  }
  return entries;
}

std::optional<std::string> ProcessTable::executablePath(platform::ProcessId pid) {
  const auto link = "/proc/" + std::to_string(pid) + "/exe";
  std::string target(4096, '\0');
  const auto length = readlink(link.c_str(), target.data(), target.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  // A program replaced on disk while it runs (an update) still belongs to its bundle.
  constexpr std::string_view kDeleted = " (deleted)";
  if (target.ends_with(kDeleted)) target.resize(target.size() - kDeleted.size());
  return target;
}

std::optional<ProcessTable::Status> ProcessTable::status(platform::ProcessId pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  if (!file) return std::nullopt;
  std::stringstream contents;
  contents << file.rdbuf();
  const auto line = contents.str();
  // The command name in parentheses may itself hold spaces and parentheses: fields follow the last ')'.
  const auto nameEnd = line.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(nameEnd + 1));
  char state = 0;
  fields >> state;
  std::string skipped;
  // After the state come 18 fields up to the start time.
  for (int i = 0; i < 18; ++i) fields >> skipped;
  Status status;
  fields >> status.startTime;
  if (!fields) return std::nullopt;
  status.alive = state != 'Z' && state != 'X' && state != 'x';
  return status;
}

bool ProcessTable::isAlive(platform::ProcessId pid, std::uint64_t startTime) {
  auto current = status(pid);
  return current && current->alive && current->startTime == startTime;
}

std::uint64_t ProcessTable::ticksSinceBoot() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const auto ticksPerSecond = static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
  return static_cast<std::uint64_t>(now.tv_sec) * ticksPerSecond +
         static_cast<std::uint64_t>(now.tv_nsec) * ticksPerSecond / 1'000'000'000u;
}

}  // namespace serifane::linuxos
