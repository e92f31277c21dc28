#include "simhost/host_fault.h"

#include <utility>

namespace serifane::sim {

void HostFaults::add(HostFault fault) {
  if (fault.times != 0) faults_.push_back(std::move(fault));
}

void HostFaults::clear() { faults_.clear(); }

std::optional<HostFault> HostFaults::take(const FaultTarget& target, std::mt19937_64& random) {
  for (auto fault = faults_.begin(); fault != faults_.end(); ++fault) {
    if (!fault->role.empty() && fault->role != target.role) continue;
    if (!fault->request.empty() && fault->request != target.request) continue;
    if (!fault->key.empty() && fault->key != target.key) continue;
    if (fault->requestNumber != 0 && fault->requestNumber != target.number) continue;
    if (fault->probability < 1.0 && std::uniform_real_distribution<double>(0.0, 1.0)(random) >= fault->probability) {
      continue;
    }
    HostFault caught = *fault;
    if (fault->times > 0 && --fault->times == 0) faults_.erase(fault);
    return caught;
  }
  return std::nullopt;
}

}  // namespace serifane::sim
