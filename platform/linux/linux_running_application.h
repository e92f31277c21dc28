#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/workspace.h"

namespace serifane::linuxos {

// A process started from an application bundle. It stays the same process even after its
// identifier has been reused: liveness and signals check the start time as well.
class LinuxRunningApplication final : public platform::RunningApplication {
 public:
  LinuxRunningApplication(platform::ProcessId pid, std::uint64_t startTime, std::optional<std::string> bundleIdentifier);

  platform::ProcessId processIdentifier() const override { return pid_; }
  std::optional<std::string> bundleIdentifier() const override { return bundleIdentifier_; }
  bool isTerminated() const override;
  // There is no window system to bring an application forward here: never sent.
  bool activate() override;
  // SIGTERM, which the application may handle to end through its normal termination.
  bool terminate() override;

 private:
  const platform::ProcessId pid_;
  const std::uint64_t startTime_;
  const std::optional<std::string> bundleIdentifier_;
};

}  // namespace serifane::linuxos
