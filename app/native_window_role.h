#pragma once

#include <QObject>
#include <QWidget>
#include <cstdint>

#include "platform/application.h"

namespace serifane {

// Gives a window its role with the window system, and keeps it given across the toolkit
// replacing the window's native window (QEvent::WinIdChange, when Qt destroys the platform window
// and creates another): each new native window gets the role, and the window system lets go of
// the old one before it goes, so that nothing of it stays behind on the screen. A child of the
// window, it goes with it, letting go of the native window the window still has.
class NativeWindowRole final : public QObject {
 public:
  // Creates the window's native window if it has none yet.
  static void give(platform::Application& application, QWidget& window, platform::WindowRole role);
  ~NativeWindowRole() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  NativeWindowRole(platform::Application& application, QWidget& window, platform::WindowRole role);

  platform::Application& application_;
  QWidget& window_;
  const platform::WindowRole role_;
  // The native window that has the role now; 0 while the window has none.
  std::uintptr_t nativeWindow_ = 0;
};

}  // namespace serifane
