#pragma once

#include <QLabel>
#include <QWidget>

#include "app/truncating_label.h"

namespace serifane {

// One row of the results table: the family's name, drawn in the row's font, and the "最近" badge
// of a recently applied family at the right. Rows are reused by the table; only created in code.
class FontCellView final : public QWidget {
 public:
  explicit FontCellView(const QRect& frame = QRect());

  // Both owned by the cell.
  TruncatingLabel* const nameLabel;
  QLabel* const badgeLabel;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace serifane
