#pragma once

#include <QLineEdit>
#include <functional>

#include "platform/input_method.h"

namespace serifane {

// The editing commands a key can become in the field's editor, as far as the search handles them.
enum class EditingCommand { moveDown, moveUp, insertNewline, cancelOperation };

// The query field of the search panel. It moves the selection, confirms and cancels from the
// keyboard, and leaves every key to the input method while a composition (pre-edit text) is
// under way. A composition ends when the field's panel hides; a search shown afresh has no edit
// history to undo into.
class SearchField final : public QLineEdit {
 public:
  // The input method is told to drop a composition that the field ends, in the field's window.
  explicit SearchField(platform::InputMethod& inputMethod);

  // Each may be empty; a key it stands for is still taken.
  std::function<void(int delta)> moveSelection;
  std::function<void()> confirm;
  std::function<void()> cancel;
  // The delegate's say over an editing command; true when it handled the command.
  std::function<bool(EditingCommand command)> doCommandBy;

  // Whether an input-method composition is under way.
  bool hasMarkedText() const { return composing_; }
  // The field's own keys; true when the key was taken.
  bool performKeyEquivalent(const QKeyEvent& event);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Drops the text being composed, here and in the platform's input method.
  void endComposition();

  platform::InputMethod& inputMethod_;
  bool composing_ = false;
};

}  // namespace serifane
