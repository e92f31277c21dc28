#include "app/key_panel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindow>

#include "app/key_modifiers.h"
#include "app/search_field.h"

namespace serifane {

namespace {

void call(const std::function<void()>& callback) {
  if (callback) callback();
}

}  // namespace

KeyPanel::KeyPanel()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Typeloom"));
  // Staying when the application is deactivated is the window role's (Application::setWindowRole),
  // not Qt::WA_MacAlwaysShowToolWindow's: with that attribute Qt's QNSWindow sets the level of every
  // visible window to 0 whenever the application resigns active, under Final Cut Pro's windows.
}

void KeyPanel::watchKeys(QWidget* view) { view->installEventFilter(this); }

QSize KeyPanel::decoratedSize() const {
  if (!decoration_) return frameGeometry().size();
  return size().grownBy(*decoration_);
}

void KeyPanel::moveFrameTo(const QPoint& topLeft) {
  placedWith_ = decoration_;
  if (decoration_) {
    // The window itself goes inside the decoration; the window manager puts the frame around it.
    setGeometry(QRect(topLeft + QPoint(decoration_->left(), decoration_->top()), size()));
  } else {
    move(topLeft);
  }
}

void KeyPanel::noteDecoration() {
  // Only a window on screen has the window manager's decoration.
  const QWindow* window = windowHandle();
  if (!isVisible() || window == nullptr || !window->isExposed()) return;
  const QMargins now = window->frameMargins();
  if (decoration_ == now) return;
  decoration_ = now;
  if (placedWith_ != decoration_ && onDecorationChanged) onDecorationChanged();
}

bool KeyPanel::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::Paint:
      noteDecoration();
      break;
    default:
      break;
  }
  return handled;
}

bool KeyPanel::performKeyEquivalent(const QKeyEvent& event, const QObject* firstResponder) {
  if (const auto* field = dynamic_cast<const SearchField*>(firstResponder); field && field->hasMarkedText()) {
    return false;
  }
  const Qt::KeyboardModifiers held = event.modifiers() & (kShiftKey | kControlKey | kOptionKey | kCommandKey);
  if (held != Qt::NoModifier) {
    if (held == kCommandKey && event.key() == Qt::Key_W) {
      call(onCancel);
      return true;
    }
    return false;
  }
  switch (event.key()) {
    case Qt::Key_Escape:
      call(onCancel);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      call(onConfirm);
      return true;
    default:
      return false;
  }
}

bool KeyPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && performKeyEquivalent(*static_cast<QKeyEvent*>(event), watched)) {
    event->accept();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void KeyPanel::keyPressEvent(QKeyEvent* event) {
  // A cancel request no view took.
  if (event->key() == Qt::Key_Escape) {
    call(onCancel);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void KeyPanel::closeEvent(QCloseEvent* event) {
  if (shouldClose && !shouldClose()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace serifane
