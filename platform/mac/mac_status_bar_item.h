#pragma once

#include <memory>

#include "platform/application.h"

namespace serifane::mac {

// An item of the system status bar whose button shows the title as text; a left click on it,
// as the mouse goes down, reports where the item's menu opens. Main thread only.
class MacStatusBarItem final : public platform::StatusBarItem {
 public:
  MacStatusBarItem();
  ~MacStatusBarItem() override;
  MacStatusBarItem(const MacStatusBarItem&) = delete;
  MacStatusBarItem& operator=(const MacStatusBarItem&) = delete;

  void setTitle(const std::string& title) override;
  void setToolTip(const std::string& toolTip) override;
  void setClickHandler(std::function<void(platform::ScreenPoint menuOrigin)> handler) override;

 private:
  struct Native;
  const std::unique_ptr<Native> native_;
};

}  // namespace serifane::mac
