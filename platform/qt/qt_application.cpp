#include "platform/qt/qt_application.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace serifane::qt {

QtApplication::QtApplication() {
  // A menu-bar application lives on with no window open; closing an alert must not end it.
  QApplication::setQuitOnLastWindowClosed(false);
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &context_, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive && delegate_ != nullptr && !terminating_) delegate_->applicationDidResignActive();
  });
}

void QtApplication::terminate() {
  if (terminating_) return;
  terminating_ = true;
  if (delegate_ != nullptr) delegate_->applicationWillTerminate();
  QCoreApplication::exit(0);
}

void QtApplication::orderFrontRegardless(std::uintptr_t nativeWindow, platform::ScreenPoint) {
  // The toolkit has placed the window already; on X11 raise() restacks it and activates nothing.
  if (QWidget* window = QWidget::find(static_cast<WId>(nativeWindow))) window->raise();
}

int QtApplication::run() {
  QTimer::singleShot(0, &context_, [this] {
    if (delegate_ != nullptr) delegate_->applicationDidFinishLaunching();
  });
  return QApplication::exec();
}

}  // namespace serifane::qt
