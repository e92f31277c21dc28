#pragma once

#include <QKeySequence>
#include <QString>
#include <optional>
#include <span>
#include <string_view>

#include "platform/hot_keys.h"

namespace serifane {

// One of the combinations the user may choose for opening a search: Control-Option-Command with a
// letter. Final Cut Pro's own shortcuts hardly use all three modifiers together, and a choice
// among a few keeps every one of them a combination checked against Final Cut Pro's.
struct ShortcutChoice {
  // How the user defaults name it.
  std::string_view storedName;
  char letter;

  platform::HotKeyCombination combination() const;
  // As the platform's menus show it (⌃⌥⌘F on the Mac).
  QKeySequence keys() const;
  QString text() const;
};

// The choices in the order the menu lists them; the first is the default: F for the font.
std::span<const ShortcutChoice> shortcutChoices();
const ShortcutChoice& defaultShortcutChoice();

// What the user defaults call choosing no shortcut.
inline constexpr std::string_view kNoShortcutName = "none";

// The choice a stored name names: a choice, or nullptr for none; nullopt for a name of nothing
// offered (a damaged setting, or one a later version wrote).
std::optional<const ShortcutChoice*> shortcutChoiceNamed(std::string_view storedName);
std::string_view storedNameOf(const ShortcutChoice* choice);

}  // namespace serifane
