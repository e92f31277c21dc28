#pragma once

#include <atomic>
#include <cstdint>

#include "platform/accessibility.h"

namespace serifane::sim {

using NodeId = std::uint64_t;
// The node of the application element itself, whose AXWindows are the windows.
inline constexpr NodeId kApplicationNode = 0;

// An element reference handed out by the simulated accessibility: the process it belongs to
// and the node of that process's interface. Like a platform reference, it carries its own
// messaging timeout, so two references to one node may hold different timeouts.
class SimElement final : public platform::AXElement {
 public:
  SimElement(platform::ProcessId pid, NodeId node) : pid_(pid), node_(node) {}

  platform::ProcessId pid() const { return pid_; }
  NodeId node() const { return node_; }

  // 0 means not set: the system-wide default applies.
  float messagingTimeout() const { return timeout_.load(); }
  void setMessagingTimeout(float seconds) const { timeout_.store(seconds); }

 private:
  const platform::ProcessId pid_;
  const NodeId node_;
  mutable std::atomic<float> timeout_{0};
};

}  // namespace serifane::sim
