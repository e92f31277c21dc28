#include "app/key_panel.h"

#include <QCloseEvent>
#include <QKeyEvent>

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
  // A tool window would otherwise vanish whenever the application is deactivated.
  setAttribute(Qt::WA_MacAlwaysShowToolWindow);
}

void KeyPanel::watchKeys(QWidget* view) { view->installEventFilter(this); }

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
