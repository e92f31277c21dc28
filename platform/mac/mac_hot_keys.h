#pragma once

#include <functional>

#include "platform/hot_keys.h"

namespace serifane::mac {

// The system's hot keys through the Carbon event manager: RegisterEventHotKey, exclusively, on the
// application's event target, and one handler installed there for kEventHotKeyPressed, which
// the system calls on the main thread while the application's event loop fetches its events. No
// permission is needed for either. Main thread only.
class MacHotKeys final : public platform::HotKeys {
 public:
  MacHotKeys() = default;
  // Removes the handler; the registrations are the owner's to unregister.
  ~MacHotKeys() override;
  MacHotKeys(const MacHotKeys&) = delete;
  MacHotKeys& operator=(const MacHotKeys&) = delete;

  void setPressHandler(std::function<void(platform::HotKeyId id)> handler) override;
  platform::HotKeyStatus registerHotKey(platform::HotKeyCombination combination, platform::HotKeyId id,
                                        platform::HotKeyRef& registration) override;
  platform::HotKeyStatus unregisterHotKey(platform::HotKeyRef registration) override;

 private:
  void removeHandler();
  void pressed(platform::HotKeyId id) const;

  std::function<void(platform::HotKeyId)> handler_;
  // The EventHandlerRef of the handler installed, or null.
  void* installed_ = nullptr;
  // Why the handler could not be installed; no hot key is registered without it.
  platform::HotKeyStatus installStatus_ = platform::kHotKeyNoError;
};

}  // namespace serifane::mac
