#include "app/native_window_role.h"

#include <QEvent>

namespace serifane {

void NativeWindowRole::give(platform::Application& application, QWidget& window, platform::WindowRole role) {
  new NativeWindowRole(application, window, role);
}

NativeWindowRole::NativeWindowRole(platform::Application& application, QWidget& window, platform::WindowRole role)
    : QObject(&window), application_(application), window_(window), role_(role) {
  nativeWindow_ = window.winId();
  application_.setWindowRole(nativeWindow_, role_);
  window.installEventFilter(this);
}

NativeWindowRole::~NativeWindowRole() {
  // The window deletes its children before it destroys its native window.
  if (nativeWindow_ != 0) application_.forgetWindow(nativeWindow_);
}

bool NativeWindowRole::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::WinIdChange) {
    // Sent as the old native window is about to go (the handle then reads 0) and once the new one
    // exists; either may come alone.
    const auto current = static_cast<std::uintptr_t>(window_.internalWinId());
    if (current != nativeWindow_) {
      if (nativeWindow_ != 0) application_.forgetWindow(nativeWindow_);
      nativeWindow_ = current;
      if (nativeWindow_ != 0) application_.setWindowRole(nativeWindow_, role_);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace serifane
