#include "app/app.h"

namespace serifane {

void AppDelegate::track() {
  refreshPermissionStatus(false);
  if (!context_.accessibility.isProcessTrusted() || busy || (panel && panel->isVisible()) || !isFinalCutFrontmost()) {
    hideOverlay();
    return;
  }
  if (tracking) return;
  // TODO: search for the font popup on trackingQueue, write the diagnostics line and place the
  // overlay button beside the popup.
}

}  // namespace serifane
