#include "simhost/view/mac_keyboard.h"

namespace serifane::sim {

std::optional<platform::HotKeyCombination> macCombinationOf(const QKeyEvent& press) {
  const int key = press.key();
  if (key < Qt::Key_A || key > Qt::Key_Z) return std::nullopt;
  const Qt::KeyboardModifiers held = press.modifiers();
  std::uint32_t modifiers = 0;
  if (held & Qt::ControlModifier) modifiers |= platform::kCommandKeyMask;
  if (held & Qt::MetaModifier) modifiers |= platform::kControlKeyMask;
  if (held & Qt::AltModifier) modifiers |= platform::kOptionKeyMask;
  if (held & Qt::ShiftModifier) modifiers |= platform::kShiftKeyMask;
  return platform::HotKeyCombination{*platform::letterKeyCode(static_cast<char>('A' + (key - Qt::Key_A))), modifiers};
}

}  // namespace serifane::sim
