#pragma once

#include <memory>

#include "platform/application.h"

namespace serifane::mac {

// An item of the system status bar whose button shows the title as text, holding the Qt menu's
// own NSMenu (QMenu::toNSMenu()): a click opens it below the item and AppKit tracks it as any
// status-bar menu, highlighting its entries and closing it on a click elsewhere, whether or not
// the application is active. Opening it tells Qt's menu delegate, which emits the QMenu's
// aboutToShow. Main thread only; a QApplication must exist.
class MacStatusBarItem final : public platform::StatusBarItem {
 public:
  MacStatusBarItem();
  ~MacStatusBarItem() override;
  MacStatusBarItem(const MacStatusBarItem&) = delete;
  MacStatusBarItem& operator=(const MacStatusBarItem&) = delete;

  void setTitle(const std::string& title) override;
  void setToolTip(const std::string& toolTip) override;
  void setMenu(QMenu* menu) override;

 private:
  struct Native;
  const std::unique_ptr<Native> native_;
};

}  // namespace serifane::mac
