#include "platform/mac/mac_hot_keys.h"

#include <utility>

#include "platform/mac/carbon_events_interface.h"

namespace serifane::mac {

namespace {

// The signature of this application's hot keys, the four characters 'TYLM': a press under
// another signature is not ours to handle.
constexpr OSType kSignature = 0x54594C4D;

}  // namespace

MacHotKeys::~MacHotKeys() { removeHandler(); }

void MacHotKeys::setPressHandler(std::function<void(platform::HotKeyId)> handler) {
  handler_ = std::move(handler);
  if (!handler_) return removeHandler();
  if (installed_ != nullptr) return;
  static const EventTypeSpec kPressed{kEventClassKeyboard, kEventHotKeyPressed};
  // Called by the system with the event whose direct object names the hot key pressed.
  const EventHandlerUPP call = NewEventHandlerUPP([](EventHandlerCallRef, EventRef event, void* self) -> OSStatus {
    EventHotKeyID hotKey{};
    const OSStatus read = GetEventParameter(event, kEventParamDirectObject, typeEventHotKeyID, nullptr,
                                            sizeof hotKey, nullptr, &hotKey);
    if (read != noErr || hotKey.signature != kSignature) return eventNotHandledErr;
    static_cast<const MacHotKeys*>(self)->pressed(hotKey.id);
    return noErr;
  });
  EventHandlerRef installed = nullptr;
  installStatus_ = InstallEventHandler(GetApplicationEventTarget(), call, 1, &kPressed, this, &installed);
  if (installStatus_ == noErr) installed_ = installed;
}

void MacHotKeys::removeHandler() {
  if (installed_ == nullptr) return;
  RemoveEventHandler(static_cast<EventHandlerRef>(installed_));
  installed_ = nullptr;
}

void MacHotKeys::pressed(platform::HotKeyId id) const {
  if (handler_) handler_(id);
}

platform::HotKeyStatus MacHotKeys::registerHotKey(platform::HotKeyCombination combination, platform::HotKeyId id,
                                                  platform::HotKeyRef& registration) {
  // A hot key that nobody hears would take its keys for nothing.
  if (installed_ == nullptr) return installStatus_ != noErr ? installStatus_ : platform::kHotKeyParameterError;
  EventHotKeyRef made = nullptr;
  const OSStatus status = RegisterEventHotKey(combination.keyCode, combination.modifiers, EventHotKeyID{kSignature, id},
                                              GetApplicationEventTarget(), kEventHotKeyExclusive, &made);
  if (status == noErr) registration = reinterpret_cast<platform::HotKeyRef>(made);
  return status;
}

platform::HotKeyStatus MacHotKeys::unregisterHotKey(platform::HotKeyRef registration) {
  return UnregisterEventHotKey(reinterpret_cast<EventHotKeyRef>(registration));
}

}  // namespace serifane::mac
