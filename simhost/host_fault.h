#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/accessibility.h"

namespace serifane::sim {

// How a request that a fault catches goes wrong.
enum class FaultEffect {
  // The error comes back and nothing happens.
  fails,
  // The error comes back, yet the action takes effect: the host did it, and answered too late.
  failsButHappens,
  // Success comes back, with no value and no effect: a read without an answer, a press that
  // was accepted and did nothing.
  emptySuccess,
  // The request takes `delay` seconds longer. Past its caller's timeout it fails with
  // cannotComplete at the timeout; an action still takes effect once the delay is over.
  slow,
};

// A request that goes wrong instead of being answered as usual. Every condition given must hold
// for a request to be caught; empty texts and zero numbers match any request.
struct HostFault {
  std::string role{};
  std::string request{};  // an attribute or an action name
  platform::AXError error = platform::AXError::cannotComplete;
  int times = 1;  // requests caught before the fault is spent; negative: until cleared
  // A caught read's answer comes back together with the error code, as the platform sometimes does.
  bool deliversValueAnyway = false;
  FaultEffect effect = FaultEffect::fails;
  double delay = 0;  // for FaultEffect::slow
  // Only requests to the element with this key (see HostNode::key), wherever it now is.
  std::string key{};
  // Only the n-th request that reaches the host (1 for the first).
  std::size_t requestNumber = 0;
  // The chance that a matching request is caught, drawn from the host's seeded generator.
  double probability = 1.0;
};

// What a request is, as the faults see it.
struct FaultTarget {
  std::string_view role;
  std::string_view key;
  std::string_view request;
  std::size_t number = 0;
};

// The faults in force, in the order given; the first that catches a request answers it.
class HostFaults final {
 public:
  void add(HostFault fault);
  void clear();
  // The fault that catches this request, spending one of its times; none when no fault does.
  std::optional<HostFault> take(const FaultTarget& target, std::mt19937_64& random);

 private:
  std::vector<HostFault> faults_;
};

}  // namespace serifane::sim
