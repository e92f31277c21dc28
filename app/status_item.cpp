#include "app/status_item.h"

#include <QCursor>

#include "app/icons.h"

namespace serifane {

StatusItem::StatusItem() {
  QObject::connect(&tray_, &QSystemTrayIcon::activated, &tray_, [this](QSystemTrayIcon::ActivationReason reason) {
    // The context menu answers the right button by itself; a plain click opens the same menu.
    if (reason == QSystemTrayIcon::Trigger && menu_ != nullptr) menu_->popup(QCursor::pos());
  });
}

void StatusItem::setTitle(const QString& title) {
  title_ = title;
  tray_.setIcon(Icons::title(title));
  tray_.show();
}

void StatusItem::setMenu(QMenu* menu) {
  menu_ = menu;
  tray_.setContextMenu(menu);
}

}  // namespace serifane
