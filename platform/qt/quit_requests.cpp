#include "platform/qt/quit_requests.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

namespace serifane::qt {

QuitRequests::QuitRequests(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {
  QCoreApplication::instance()->installEventFilter(this);
}

bool QuitRequests::eventFilter(QObject* watched, QEvent* event) {
  if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) return QObject::eventFilter(watched, event);
  event->accept();
  onQuit_();
  return true;
}

}  // namespace serifane::qt
