#include "app/app.h"
#include "app/identity.h"

namespace serifane {

void AppDelegate::openSearch() {
  if (busy) return;
  if (!context_.accessibility.isProcessTrusted()) {
    refreshPermissionStatus(true);
    showSetup();
    return;
  }
  if (panel && panel->isVisible()) {
    bringPanelToFront();
    return;
  }
  // TODO: find the font popup on trackingQueue, read its menu into items, and show the panel
  // beside the popup with an empty query.
}

void AppDelegate::bringPanelToFront() {
  context_.application.activateIgnoringOtherApps();
  panel->show();
  panel->raise();
  panel->activateWindow();
  search->setFocus();
}

void AppDelegate::closeSearch() {
  if (panel) panel->hide();
  const auto running = context_.workspace.runningApplications(kFinalCutBundleIdentifier);
  if (!running.empty()) running.front()->activate();
  track();
}

void AppDelegate::showMessage(const std::string& text) {
  platform::Alert alert;
  alert.messageText = std::string(kDisplayName);
  alert.informativeText = text;
  alert.buttons = {"知道了"};
  context_.application.activateIgnoringOtherApps();
  context_.alerts.runModal(alert);
}

void AppDelegate::finishError(const std::string& text) {
  busy = false;
  showMessage(text);
}

}  // namespace serifane
