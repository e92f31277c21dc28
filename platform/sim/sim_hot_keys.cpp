#include "platform/sim/sim_hot_keys.h"

#include <algorithm>
#include <utility>

namespace serifane::sim {

using platform::HotKeyCombination;

void SimHotKeys::setPressHandler(std::function<void(platform::HotKeyId)> handler) { handler_ = std::move(handler); }

platform::HotKeyStatus SimHotKeys::registerHotKey(HotKeyCombination combination, platform::HotKeyId id,
                                                  platform::HotKeyRef& registration) {
  const auto held = [&](const Registration& mine) { return mine.combination == combination; };
  if (std::any_of(registrations_.begin(), registrations_.end(), held) ||
      std::find(heldElsewhere_.begin(), heldElsewhere_.end(), combination) != heldElsewhere_.end()) {
    return platform::kHotKeyExistsError;
  }
  registration = nextRef_++;
  registrations_.push_back({registration, combination, id});
  return platform::kHotKeyNoError;
}

platform::HotKeyStatus SimHotKeys::unregisterHotKey(platform::HotKeyRef registration) {
  const auto removed =
      std::erase_if(registrations_, [&](const Registration& mine) { return mine.ref == registration; });
  return removed == 0 ? platform::kHotKeyParameterError : platform::kHotKeyNoError;
}

void SimHotKeys::takeForOtherApplication(HotKeyCombination combination) { heldElsewhere_.push_back(combination); }

void SimHotKeys::releaseFromOtherApplication(HotKeyCombination combination) { std::erase(heldElsewhere_, combination); }

bool SimHotKeys::press(HotKeyCombination combination) {
  const auto found = std::find_if(registrations_.begin(), registrations_.end(),
                                  [&](const Registration& mine) { return mine.combination == combination; });
  if (found == registrations_.end()) return false;
  // The handler may register or unregister as it runs.
  const platform::HotKeyId id = found->id;
  if (auto handler = handler_) handler(id);
  return true;
}

std::vector<HotKeyCombination> SimHotKeys::registered() const {
  std::vector<HotKeyCombination> combinations;
  for (const auto& mine : registrations_) combinations.push_back(mine.combination);
  return combinations;
}

}  // namespace serifane::sim
