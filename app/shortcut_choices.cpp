#include "app/shortcut_choices.h"

#include <algorithm>
#include <array>

#include "app/key_modifiers.h"

namespace serifane {

namespace {

constexpr std::array<ShortcutChoice, 3> kChoices{{
    {"control-option-command-f", 'F'},
    // 搜索 (sōusuǒ) and 字体 (zìtǐ), for those who think of the search in Chinese.
    {"control-option-command-s", 'S'},
    {"control-option-command-z", 'Z'},
}};

static_assert(std::all_of(kChoices.begin(), kChoices.end(),
                          [](const ShortcutChoice& choice) { return platform::letterKeyCode(choice.letter).has_value(); }),
              "every choice is a letter key");

constexpr std::uint32_t kModifiers = platform::kControlKeyMask | platform::kOptionKeyMask | platform::kCommandKeyMask;

}  // namespace

platform::HotKeyCombination ShortcutChoice::combination() const {
  return {*platform::letterKeyCode(letter), kModifiers};
}

QKeySequence ShortcutChoice::keys() const {
  return QKeySequence(kControlKey | kOptionKey | kCommandKey | Qt::Key(Qt::Key_A + (letter - 'A')));
}

QString ShortcutChoice::text() const { return keys().toString(QKeySequence::NativeText); }

std::span<const ShortcutChoice> shortcutChoices() { return kChoices; }

const ShortcutChoice& defaultShortcutChoice() { return kChoices.front(); }

std::optional<const ShortcutChoice*> shortcutChoiceNamed(std::string_view storedName) {
  if (storedName == kNoShortcutName) return nullptr;
  for (const ShortcutChoice& choice : kChoices) {
    if (choice.storedName == storedName) return &choice;
  }
  return std::nullopt;
}

std::string_view storedNameOf(const ShortcutChoice* choice) {
  return choice != nullptr ? choice->storedName : kNoShortcutName;
}

}  // namespace serifane
