#pragma once

namespace serifane {

// Sets up the text services the search core uses (the transforms to Latin, the name collation),
// which takes a few hundred milliseconds once per process; the first list build that needs them
// pays for it otherwise. Safe from any thread. For measurements that leave that cost out.
void warmUpSearch();

}  // namespace serifane
