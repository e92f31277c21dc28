#pragma once

#include <functional>
#include <optional>

#include "app/shortcut_choices.h"
#include "platform/hot_keys.h"
#include "platform/user_defaults.h"

namespace serifane {

// The keyboard shortcut that opens a search, as the user chose it: held as the system's hot key
// only while Final Cut Pro is in front, so that it never takes the keys from another application,
// and released as soon as Final Cut Pro leaves. The choice is kept in the user defaults under
// "searchShortcut", as the name of a choice or "none"; what is stored there is only ever
// replaced by another choice of the user. Main thread only.
class SearchShortcut final {
 public:
  // Reads the choice: the default when nothing, or nothing offered, is stored. `pressed` runs
  // when the shortcut is pressed.
  SearchShortcut(platform::HotKeys& hotKeys, platform::UserDefaults& defaults, std::function<void()> pressed);
  // Releases the shortcut and stops listening.
  ~SearchShortcut();
  SearchShortcut(const SearchShortcut&) = delete;
  SearchShortcut& operator=(const SearchShortcut&) = delete;

  // nullptr when the user chose no shortcut.
  const ShortcutChoice* chosen() const { return chosen_; }
  // Why the system refused the chosen shortcut when Final Cut Pro last came to the front; none
  // while it was not refused since.
  std::optional<platform::HotKeyStatus> refusal() const { return refusal_; }

  // Holds the chosen shortcut while Final Cut Pro is in front, releases it otherwise.
  void follow(bool finalCutInFront);
  // The user's choice, asked of the system at once, whoever is in front (the chosen one again when
  // it was refused). kHotKeyNoError when it is accepted, kept and stored; otherwise the system's
  // answer, and the previous choice stays, held as it was.
  platform::HotKeyStatus choose(const ShortcutChoice* choice, bool finalCutInFront);
  void release();

 private:
  struct Held {
    platform::HotKeyRef ref;
    platform::HotKeyId id;
  };

  platform::HotKeyStatus hold(const ShortcutChoice& choice, std::optional<Held>& held);
  void unhold(std::optional<Held>& held);

  platform::HotKeys& hotKeys_;
  platform::UserDefaults& defaults_;
  const std::function<void()> pressed_;
  const ShortcutChoice* chosen_;
  std::optional<Held> held_;
  std::optional<platform::HotKeyStatus> refusal_;
  // Each registration gets an id of its own, so a press of one released meanwhile is told apart.
  platform::HotKeyId nextId_ = 1;
};

}  // namespace serifane
