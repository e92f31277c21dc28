#pragma once

namespace serifane {

// What keeps a normal run of the Linux programs from printing anything but their own messages.
// Both are called before the QApplication is made.
//
// The runtime folder: where the session gives none (XDG_RUNTIME_DIR unset, as over ssh or in a
// container), a private one in the temporary folder, as Qt would choose with a warning; left to
// Qt's warning when that folder exists but is not this user's alone.
void provideRuntimeFolder();

// Leaves out Qt's notes about window features its platform plugin lacks ("This plugin does not
// support raise()"), which the offscreen platform writes for every window shown and which change
// nothing for these programs. Every other message still goes out.
void leaveOutPlatformLimitNotes();

}  // namespace serifane
