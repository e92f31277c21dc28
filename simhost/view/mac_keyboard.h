#pragma once

#include <QKeyEvent>
#include <optional>

#include "platform/hot_keys.h"

namespace serifane::sim {

// The combination a key press makes as the Mac's keyboard names it, for the hot keys of the
// simulated system: a letter key with the modifiers held, Qt's Control being the Mac's command
// key and its Meta the Mac's control key, as Qt names them on the Mac. None for any other key.
std::optional<platform::HotKeyCombination> macCombinationOf(const QKeyEvent& press);

}  // namespace serifane::sim
