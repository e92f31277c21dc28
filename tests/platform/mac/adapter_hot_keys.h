#pragma once

#include <functional>
#include <vector>

#include "platform/mac/mac_hot_keys.h"
#include "platform/sim/sim_hot_keys.h"
#include "tests/platform/mac/stand_in/stand_in.h"

namespace serifane::mac::testing {

// The macOS hot-key adapter, running over the stand-in of the Carbon event manager, whose hot keys
// are those of a simulated system: what a test does to the system (another application taking a
// combination, the user pressing keys) it does here, and every request goes through the adapter.
class AdapterHotKeys final : public platform::HotKeys {
 public:
  void setPressHandler(std::function<void(platform::HotKeyId id)> handler) override {
    adapter_.setPressHandler(std::move(handler));
  }
  platform::HotKeyStatus registerHotKey(platform::HotKeyCombination combination, platform::HotKeyId id,
                                        platform::HotKeyRef& registration) override {
    return adapter_.registerHotKey(combination, id, registration);
  }
  platform::HotKeyStatus unregisterHotKey(platform::HotKeyRef registration) override {
    return adapter_.unregisterHotKey(registration);
  }

  void takeForOtherApplication(platform::HotKeyCombination combination) {
    simulated_.takeForOtherApplication(combination);
  }
  void releaseFromOtherApplication(platform::HotKeyCombination combination) {
    simulated_.releaseFromOtherApplication(combination);
  }
  bool press(platform::HotKeyCombination combination) { return simulated_.press(combination); }
  std::vector<platform::HotKeyCombination> registered() const { return simulated_.registered(); }

 private:
  sim::SimHotKeys simulated_;
  standin::HotKeysBackend backend_{simulated_};
  MacHotKeys adapter_;
};

}  // namespace serifane::mac::testing
