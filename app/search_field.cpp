#include "app/search_field.h"

#include <QKeyEvent>
#include <optional>

#include "app/key_modifiers.h"

namespace serifane {

namespace {

template <typename... Args>
void call(const std::function<void(Args...)>& callback, Args... args) {
  if (callback) callback(args...);
}

// The editing command the platform's key bindings make of a key in a text editor.
std::optional<EditingCommand> editingCommandFor(const QKeyEvent& event) {
  if (event.matches(QKeySequence::MoveToNextLine)) return EditingCommand::moveDown;
  if (event.matches(QKeySequence::MoveToPreviousLine)) return EditingCommand::moveUp;
  if (event.matches(QKeySequence::InsertParagraphSeparator)) return EditingCommand::insertNewline;
  if (event.matches(QKeySequence::Cancel)) return EditingCommand::cancelOperation;
  return std::nullopt;
}

}  // namespace

SearchField::SearchField() = default;

bool SearchField::performKeyEquivalent(const QKeyEvent& event) {
  if (composing_) return false;
  // Shift alone does not count: Shift-Return confirms like Return.
  if (event.modifiers() & (kControlKey | kOptionKey | kCommandKey)) return false;
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      call(confirm);
      return true;
    case Qt::Key_Escape:
      call(cancel);
      return true;
    case Qt::Key_Up:
      call(moveSelection, -1);
      return true;
    case Qt::Key_Down:
      call(moveSelection, 1);
      return true;
    case Qt::Key_PageUp:
      call(moveSelection, -5);
      return true;
    case Qt::Key_PageDown:
      call(moveSelection, 5);
      return true;
    default:
      return false;
  }
}

void SearchField::keyPressEvent(QKeyEvent* event) {
  if (composing_) {
    // The key belongs to the input method; it must not travel on to the panel either.
    QLineEdit::keyPressEvent(event);
    event->accept();
    return;
  }
  if (performKeyEquivalent(*event)) {
    event->accept();
    return;
  }
  if (const auto command = editingCommandFor(*event); command && doCommandBy && doCommandBy(*command)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void SearchField::inputMethodEvent(QInputMethodEvent* event) {
  QLineEdit::inputMethodEvent(event);
  composing_ = !event->preeditString().isEmpty();
}

}  // namespace serifane
