/*
 * Prints an alert and returns the code of its last button without waiting for input.
 */
#include "run/linux/printed_alerts.h"

namespace serifane {

int PrintedAlerts::runModal(const platform::Alert& alert) {
  std::fprintf(out_, "[%s] %s\n", alert.messageText.c_str(), alert.informativeText.c_str());
  if (alert.buttons.empty()) return platform::kAlertFirstButtonReturn;
  std::fprintf(out_, "  -> %s\n", alert.buttons.back().c_str());
  std::fflush(out_);
  // Three buttons give the first button's code plus 2.
  return platform::kAlertFirstButtonReturn + static_cast<int>(alert.buttons.size()) - 1;
}

}  // namespace serifane
