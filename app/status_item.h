#pragma once

#include <QMenu>
#include <QString>
#include <QSystemTrayIcon>
#include <memory>

#include "platform/application.h"

namespace serifane {

// The status-bar item: a title, a tooltip, and a menu that a click opens. Where the platform's
// status bar draws titles as text (the Mac), its own item shows them and holds the menu as one of
// its own, which the window system opens and tracks; elsewhere a tray icon shows the title drawn
// as an image and opens the menu as Qt's popup. The title is kept as text, for whoever needs to
// read it.
class StatusItem final {
 public:
  // native: the platform's item with a text title, or nullptr for a tray icon.
  explicit StatusItem(std::unique_ptr<platform::StatusBarItem> native);

  const QString& title() const { return title_; }
  void setTitle(const QString& title);
  const QString& toolTip() const { return toolTip_; }
  void setToolTip(const QString& toolTip);
  // Not owned; it must outlive the item.
  void setMenu(QMenu* menu);

 private:
  const std::unique_ptr<platform::StatusBarItem> native_;
  const std::unique_ptr<QSystemTrayIcon> tray_;
  QString title_;
  QString toolTip_;
  QMenu* menu_ = nullptr;
};

}  // namespace serifane
