#include "app/status_item.h"

#include <QCursor>

#include "app/icons.h"

namespace serifane {

StatusItem::StatusItem(std::unique_ptr<platform::StatusBarItem> native)
    : native_(std::move(native)), tray_(native_ ? nullptr : std::make_unique<QSystemTrayIcon>()) {
  if (native_) return;
  QObject::connect(tray_.get(), &QSystemTrayIcon::activated, tray_.get(),
                   [this](QSystemTrayIcon::ActivationReason reason) {
                     // The context menu answers the right button by itself; a plain click opens the same menu.
                     if (reason == QSystemTrayIcon::Trigger && menu_ != nullptr) menu_->popup(QCursor::pos());
                   });
}

void StatusItem::setTitle(const QString& title) {
  title_ = title;
  if (native_) {
    native_->setTitle(title.toStdString());
    return;
  }
  tray_->setIcon(Icons::title(title));
  tray_->show();
}

void StatusItem::setToolTip(const QString& toolTip) {
  toolTip_ = toolTip;
  if (native_) {
    native_->setToolTip(toolTip.toStdString());
  } else {
    tray_->setToolTip(toolTip);
  }
}

void StatusItem::setMenu(QMenu* menu) {
  menu_ = menu;
  if (native_) {
    native_->setMenu(menu);
  } else {
    tray_->setContextMenu(menu);
  }
}

}  // namespace serifane
