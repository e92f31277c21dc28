#pragma once

#include <QWidget>
#include <functional>

namespace serifane {

// The search panel's window: a floating utility window titled "Typeloom" that can take the
// keyboard. It sees every key of the views it watches before they do (watchKeys), for Escape,
// Return and Command-W; its close button asks shouldClose first.
class KeyPanel final : public QWidget {
 public:
  KeyPanel();

  // Each may be empty; a key it stands for is still taken.
  std::function<void()> onCancel;
  std::function<void()> onConfirm;
  // Asked when the user clicks the close button; false keeps the window as it is.
  std::function<bool()> shouldClose;

  void watchKeys(QWidget* view);
  // The panel's own keys, for a key about to reach firstResponder; true when the key was taken.
  bool performKeyEquivalent(const QKeyEvent& event, const QObject* firstResponder);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace serifane
