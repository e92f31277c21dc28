#include "app/host_activity.h"

namespace serifane {

void HostActivity::hostInFront(bool inFront) {
  if (inFront == held_) return;
  held_ = inFront;
  if (inFront) {
    activity_.begin("Placing the search button beside Final Cut Pro's font popup");
  } else {
    activity_.end();
  }
}

}  // namespace serifane
