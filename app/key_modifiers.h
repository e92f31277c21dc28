#pragma once

#include <Qt>

namespace serifane {

// Qt calls the platform's command key ControlModifier (Command on macOS, Control on Linux, where
// Control-W stands for Command-W) and the macOS Control key MetaModifier.
inline constexpr Qt::KeyboardModifier kShiftKey = Qt::ShiftModifier;
inline constexpr Qt::KeyboardModifier kControlKey = Qt::MetaModifier;
inline constexpr Qt::KeyboardModifier kOptionKey = Qt::AltModifier;
inline constexpr Qt::KeyboardModifier kCommandKey = Qt::ControlModifier;

}  // namespace serifane
