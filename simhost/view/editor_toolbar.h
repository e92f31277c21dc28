#pragma once

#include <QWidget>

namespace serifane::sim {

// The toolbar across the top of the editing window: import, libraries, media and titles on the
// left, the background tasks in the middle, the inspector toggle and sharing on the right.
class EditorToolbar final : public QWidget {
 public:
  static constexpr int kHeight = 38;

  explicit EditorToolbar(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace serifane::sim
