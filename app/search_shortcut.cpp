#include "app/search_shortcut.h"

#include <string>
#include <utility>

namespace serifane {

namespace {

constexpr const char* kStoredKey = "searchShortcut";

const ShortcutChoice* storedChoice(const platform::UserDefaults& defaults) {
  const auto stored = defaults.stringForKey(kStoredKey);
  if (!stored) return &defaultShortcutChoice();
  return shortcutChoiceNamed(*stored).value_or(&defaultShortcutChoice());
}

}  // namespace

SearchShortcut::SearchShortcut(platform::HotKeys& hotKeys, platform::UserDefaults& defaults,
                               std::function<void()> pressed)
    : hotKeys_(hotKeys), defaults_(defaults), pressed_(std::move(pressed)), chosen_(storedChoice(defaults)) {
  hotKeys_.setPressHandler([this](platform::HotKeyId id) {
    if (held_ && held_->id == id && pressed_) pressed_();
  });
}

SearchShortcut::~SearchShortcut() {
  release();
  hotKeys_.setPressHandler(nullptr);
}

void SearchShortcut::follow(bool finalCutInFront) {
  if (!finalCutInFront || chosen_ == nullptr) return release();
  if (held_) return;
  const platform::HotKeyStatus status = hold(*chosen_, held_);
  refusal_ = status == platform::kHotKeyNoError ? std::nullopt : std::optional(status);
}

platform::HotKeyStatus SearchShortcut::choose(const ShortcutChoice* choice, bool finalCutInFront) {
  if (choice == chosen_ && !refusal_) return platform::kHotKeyNoError;
  std::optional<Held> next;
  if (choice != nullptr) {
    // Asked even while another application is in front, and given back at once then, so that a
    // refusal is known while the user is choosing rather than when Final Cut Pro next comes forward.
    if (const platform::HotKeyStatus status = hold(*choice, next); status != platform::kHotKeyNoError) return status;
    if (!finalCutInFront) unhold(next);
  }
  release();
  held_ = next;
  chosen_ = choice;
  refusal_.reset();
  defaults_.setString(std::string(storedNameOf(choice)), kStoredKey);
  return platform::kHotKeyNoError;
}

void SearchShortcut::release() { unhold(held_); }

platform::HotKeyStatus SearchShortcut::hold(const ShortcutChoice& choice, std::optional<Held>& held) {
  const platform::HotKeyId id = nextId_++;
  platform::HotKeyRef ref = 0;
  const platform::HotKeyStatus status = hotKeys_.registerHotKey(choice.combination(), id, ref);
  if (status == platform::kHotKeyNoError) held = Held{ref, id};
  return status;
}

void SearchShortcut::unhold(std::optional<Held>& held) {
  if (!held) return;
  hotKeys_.unregisterHotKey(held->ref);
  held.reset();
}

}  // namespace serifane
