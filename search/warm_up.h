#pragma once

#include <functional>
#include <vector>

namespace serifane {

// Sets up the text services the search core uses (the transforms to Latin, the name collation),
// which takes a few hundred milliseconds once per process. Safe from any thread; the first
// search that needs them would otherwise pay for it.
void warmUpSearch();

// What the application runs at launch on a background queue, in steps of some ten milliseconds
// so that a queue stopped at quit drops the rest: the above, then the syllables of the common
// ideographs a block at a time (about half a second of one core in all), so that the first font
// list built does not wait for ICU's transform ideograph by ideograph.
std::vector<std::function<void()>> launchWarmUpSteps();

}  // namespace serifane
