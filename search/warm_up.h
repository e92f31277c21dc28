#pragma once

namespace serifane {

// Sets up the text services the search core uses (the transforms to Latin, the name collation),
// which takes a few hundred milliseconds once per process. Safe from any thread; the first
// search that needs them would otherwise pay for it.
void warmUpSearch();

}  // namespace serifane
