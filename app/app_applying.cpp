#include "app/app.h"

namespace serifane {

void AppDelegate::applyClicked() {
  const int row = table->clickedRow();
  if (row < 0 || row >= static_cast<int>(filtered.size())) return;
  table->selectRow(row);
  applySelected();
}

void AppDelegate::applySelected() {
  if (busy) return;
  const int row = table->selectedRow();
  if (row < 0 || row >= static_cast<int>(filtered.size())) return;
  // TODO: check the font popup against capturedTarget, then press it and the family's menu item
  // and confirm the change before recordRecent.
}

}  // namespace serifane
