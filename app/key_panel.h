#pragma once

#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

namespace serifane {

// The search panel's window: a floating utility window titled "Typeloom" that can take the
// keyboard. It sees every key of the views it watches before they do (watchKeys), for Escape,
// Return and Command-W; its close button asks shouldClose first.
//
// It is placed by its whole frame, title bar included. A window manager decorates it only once it
// is shown, and may forget the decoration while it is hidden, so the panel remembers the
// decoration it last had on screen, places itself with it, and says when the decoration it gets
// on screen differs from the one its placement counted with (onDecorationChanged).
class KeyPanel final : public QWidget {
 public:
  KeyPanel();

  // Each may be empty; a key it stands for is still taken.
  std::function<void()> onCancel;
  std::function<void()> onConfirm;
  // Asked when the user clicks the close button; false keeps the window as it is.
  std::function<bool()> shouldClose;

  // Called when the panel, shown, turns out to have another decoration than its placement
  // counted with; placing it again puts it where it belongs.
  std::function<void()> onDecorationChanged;

  // The size of the whole frame, with the decoration as far as it is known.
  QSize decoratedSize() const;
  // Moves the whole frame's top-left corner there, in global coordinates.
  void moveFrameTo(const QPoint& topLeft);

  void watchKeys(QWidget* view);
  // The panel's own keys, for a key about to reach firstResponder; true when the key was taken.
  bool performKeyEquivalent(const QKeyEvent& event, const QObject* firstResponder);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void noteDecoration();

  // The decoration as last seen on screen, and the one the last placement counted with.
  std::optional<QMargins> decoration_;
  std::optional<QMargins> placedWith_;
};

}  // namespace serifane
