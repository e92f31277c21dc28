#pragma once

#include <cstdint>

#include "platform/application.h"

namespace serifane::mac {

// Gives a Qt window the AppKit properties of its role: window level, collection behaviour,
// staying when the application is deactivated, and for the overlay a clear, shadowless,
// non-activating panel, for the search panel the dark appearance. nativeWindow is Qt's handle of
// the window (QWidget::winId()), its content view. Main thread only.
void applyWindowRole(std::uintptr_t nativeWindow, platform::WindowRole role);

}  // namespace serifane::mac
