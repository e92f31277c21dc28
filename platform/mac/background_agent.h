#pragma once

namespace serifane::mac {

// Makes this process a background agent of the window server: the shared application object
// exists, so the workspace's notifications reach it, with the accessory policy: no Dock icon and
// no menu bar. Main thread only.
void becomeBackgroundAgent();

// Runs the application's own loop (NSApp run) until the process ends. It services the main run
// loop and the main dispatch queue, and answers the system's quit request (the one sent at
// log-out, or `osascript -e 'quit app ...'`) as AppKit does for an application without a delegate:
// it terminates the process. Never returns.
[[noreturn]] void runBackgroundAgent();

}  // namespace serifane::mac
