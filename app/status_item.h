#pragma once

#include <QMenu>
#include <QString>
#include <QSystemTrayIcon>

namespace serifane {

// The status-bar item: a tray icon showing its title drawn as an image, a tooltip, and a menu
// that a click opens. The title is kept as text, for whoever needs to read it.
class StatusItem final {
 public:
  StatusItem();

  const QString& title() const { return title_; }
  void setTitle(const QString& title);
  QString toolTip() const { return tray_.toolTip(); }
  void setToolTip(const QString& toolTip) { tray_.setToolTip(toolTip); }
  // Not owned; it must outlive the item.
  void setMenu(QMenu* menu);

 private:
  QSystemTrayIcon tray_;
  QString title_;
  QMenu* menu_ = nullptr;
};

}  // namespace serifane
