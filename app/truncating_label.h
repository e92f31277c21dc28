#pragma once

#include <QLabel>

namespace serifane {

// A single-line label that keeps its whole text and draws it cut at the end with "…" when it is
// wider than the label.
class TruncatingLabel final : public QLabel {
 public:
  explicit TruncatingLabel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace serifane
