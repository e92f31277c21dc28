#pragma once

namespace serifane {

// Sets up the text services the search core uses (the transforms to Latin, the name collation),
// which takes a hundred milliseconds or more once per process; the first list build that needs
// them pays for it otherwise. Only the first call does anything; later ones return at once,
// waiting for a first call still running on another thread. Safe from any thread.
void warmUpSearch();

}  // namespace serifane
