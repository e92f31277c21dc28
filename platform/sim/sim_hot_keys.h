#pragma once

#include <functional>
#include <vector>

#include "platform/hot_keys.h"

namespace serifane::sim {

// The simulated system's hot keys: the combinations this application holds, those other
// applications hold exclusively, and the keyboard, whose presses go to a registration of this
// application before anything else sees them. Main thread only.
class SimHotKeys final : public platform::HotKeys {
 public:
  void setPressHandler(std::function<void(platform::HotKeyId id)> handler) override;
  platform::HotKeyStatus registerHotKey(platform::HotKeyCombination combination, platform::HotKeyId id,
                                        platform::HotKeyRef& registration) override;
  platform::HotKeyStatus unregisterHotKey(platform::HotKeyRef registration) override;

  // Another application holds the combination exclusively from now on, or no longer.
  void takeForOtherApplication(platform::HotKeyCombination combination);
  void releaseFromOtherApplication(platform::HotKeyCombination combination);
  // The user presses the keys. True when a registration of this application took them (its
  // handler has heard of it); false when they go on to the application in front.
  bool press(platform::HotKeyCombination combination);
  // The combinations this application holds, in the order it registered them.
  std::vector<platform::HotKeyCombination> registered() const;

 private:
  struct Registration {
    platform::HotKeyRef ref;
    platform::HotKeyCombination combination;
    platform::HotKeyId id;
  };

  std::function<void(platform::HotKeyId)> handler_;
  std::vector<Registration> registrations_;
  std::vector<platform::HotKeyCombination> heldElsewhere_;
  platform::HotKeyRef nextRef_ = 1;
};

}  // namespace serifane::sim
