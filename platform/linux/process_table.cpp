#include "platform/linux/process_table.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <memory>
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

std::optional<platform::ProcessId> ProcessTable::lastProcessId() {
  // Asked once a second for the life of the program: the file stays open, and each read from its
  // start gives the current figures.
  static const int loadAverages = open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
  if (loadAverages < 0) return std::nullopt;
  char buffer[128];
  const auto length = pread(loadAverages, buffer, sizeof buffer, 0);
  if (length <= 0) return std::nullopt;
  // "0.20 0.18 0.12 1/80 11206": the last field.
  std::string_view line(buffer, static_cast<std::size_t>(length));
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
  const auto space = line.rfind(' ');
  if (space == std::string_view::npos) return std::nullopt;
  return parseProcessId(line.substr(space + 1));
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
  // Read with one call into a buffer: the watcher asks this of every process new to it.
  const auto path = "/proc/" + std::to_string(pid) + "/stat";
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  char buffer[1024];
  const auto length = read(file, buffer, sizeof buffer);
  close(file);
  if (length <= 0) return std::nullopt;
  const std::string_view line(buffer, static_cast<std::size_t>(length));
  // The command name in parentheses may itself hold spaces and parentheses: fields follow the last ')'.
  const auto nameEnd = line.rfind(')');
  if (nameEnd == std::string_view::npos) return std::nullopt;
  std::vector<std::string_view> fields;
  for (std::size_t at = nameEnd + 1; at < line.size() && fields.size() < 20;) {
    const auto start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const auto end = std::min(line.find(' ', start), line.size());
    fields.push_back(line.substr(start, end - start));
    at = end;
  }
  // The state, then 18 fields up to the start time.
  if (fields.size() < 20 || fields[0].empty()) return std::nullopt;
  Status status;
  const auto start = fields[19];
  const auto [end, error] = std::from_chars(start.data(), start.data() + start.size(), status.startTime);
  if (error != std::errc() || end != start.data() + start.size()) return std::nullopt;
  const char state = fields[0][0];
  status.alive = state != 'Z' && state != 'X' && state != 'x';
  return status;
}

bool ProcessTable::isAlive(platform::ProcessId pid, std::uint64_t startTime) {
  auto current = status(pid);
  return current && current->alive && current->startTime == startTime;
}

}  // namespace serifane::linuxos
