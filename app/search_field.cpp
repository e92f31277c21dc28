#include "app/search_field.h"

#include <QKeyEvent>
#include <cstdint>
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

SearchField::SearchField(platform::InputMethod& inputMethod) : inputMethod_(inputMethod) {}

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

void SearchField::showEvent(QShowEvent* event) {
  QLineEdit::showEvent(event);
  // Shown again by the window system (a restored window, say), it is the same search.
  if (event->spontaneous()) return;
  endComposition();
  // Setting the text drops the edit history: undo must not bring back the last search's query.
  setText(text());
}

void SearchField::hideEvent(QHideEvent* event) {
  QLineEdit::hideEvent(event);
  if (!event->spontaneous()) endComposition();
}

void SearchField::endComposition() {
  if (!composing_) return;
  // Told even when the field has lost the focus already: the window system may take it before the
  // panel's hide reaches the field (Final Cut Pro clicked), and the input method would keep the
  // composition for its return. So it is told which window's composition goes.
  inputMethod_.discardComposition(static_cast<std::uintptr_t>(window()->internalWinId()));
  QInputMethodEvent nothingComposed;
  QLineEdit::inputMethodEvent(&nothingComposed);
  composing_ = false;
}

}  // namespace serifane
