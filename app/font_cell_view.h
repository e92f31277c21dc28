#pragma once

#include <QLabel>
#include <QWidget>

#include "app/truncating_label.h"

namespace serifane {

// One row of the results table: the family's name, drawn in the row's font; beside it, in small
// secondary text, the other name of the family that the query found, when it was found through
// one; and the "最近" badge of a recently applied family at the right. Rows are reused by the
// table; only created in code.
class FontCellView final : public QWidget {
 public:
  explicit FontCellView(const QRect& frame = QRect());

  // Shows `name` beside the family's name, or nothing when it is empty. Call it once the name
  // label has its text and font: the two share the row's width.
  void setFoundByName(const QString& name);

  // All owned by the cell.
  TruncatingLabel* const nameLabel;
  TruncatingLabel* const foundByLabel;
  QLabel* const badgeLabel;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeLabels();
};

}  // namespace serifane
