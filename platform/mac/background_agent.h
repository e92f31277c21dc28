#pragma once

namespace serifane::mac {

// Makes this process a background agent of the window server: the shared application object
// exists, so the workspace's notifications reach it, with the accessory policy: no Dock icon and
// no menu bar. Main thread only.
void becomeBackgroundAgent();

}  // namespace serifane::mac
