#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace serifane::platform {

// The system's hot keys: a combination of keys registered by this application reaches it
// whichever application is in front, before that application sees the keys. The port mirrors the
// Mac's Carbon event manager, which registers hot keys for an accessory application without
// asking the user for any permission, and keeps its values: virtual key codes (a physical key,
// named after its letter on a US keyboard), modifier masks and result codes. Main thread only.

using HotKeyStatus = std::int32_t;
inline constexpr HotKeyStatus kHotKeyNoError = 0;
// The combination is held already: by this application, or exclusively by another.
inline constexpr HotKeyStatus kHotKeyExistsError = -9878;
// What was to be unregistered is not registered.
inline constexpr HotKeyStatus kHotKeyParameterError = -50;

// The modifier keys, as masks to be combined.
inline constexpr std::uint32_t kCommandKeyMask = 1u << 8;
inline constexpr std::uint32_t kShiftKeyMask = 1u << 9;
inline constexpr std::uint32_t kOptionKeyMask = 1u << 11;
inline constexpr std::uint32_t kControlKeyMask = 1u << 12;

struct HotKeyCombination {
  std::uint32_t keyCode = 0;
  std::uint32_t modifiers = 0;
  friend bool operator==(const HotKeyCombination&, const HotKeyCombination&) = default;
};

// The virtual key codes of the letter keys A to Z.
inline constexpr std::array<std::uint32_t, 26> kLetterKeyCodes = {
    0x00, 0x0B, 0x08, 0x02, 0x0E, 0x03, 0x05, 0x04, 0x22, 0x26, 0x28, 0x25, 0x2E,
    0x2D, 0x1F, 0x23, 0x0C, 0x0F, 0x01, 0x11, 0x20, 0x09, 0x0D, 0x07, 0x10, 0x06,
};

// The virtual key code of the key with this capital letter; none for anything else.
constexpr std::optional<std::uint32_t> letterKeyCode(char letter) {
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  return kLetterKeyCodes[static_cast<std::size_t>(letter - 'A')];
}

// A registration as the system hands it out.
using HotKeyRef = std::uintptr_t;
// What the application calls a registration; the press handler hears it back.
using HotKeyId = std::uint32_t;

class HotKeys {
 public:
  virtual ~HotKeys() = default;

  // Called with the id of a registration each time its combination is pressed. Replaces the
  // handler given before; nullptr stops listening.
  virtual void setPressHandler(std::function<void(HotKeyId id)> handler) = 0;
  // Registers the combination exclusively: while it is held, its presses reach this application
  // alone. kHotKeyExistsError when the system refuses it; on success `registration` names it
  // until it is unregistered.
  virtual HotKeyStatus registerHotKey(HotKeyCombination combination, HotKeyId id, HotKeyRef& registration) = 0;
  virtual HotKeyStatus unregisterHotKey(HotKeyRef registration) = 0;
};

}  // namespace serifane::platform
