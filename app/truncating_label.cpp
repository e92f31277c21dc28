#include "app/truncating_label.h"

#include <QPainter>

namespace serifane {

TruncatingLabel::TruncatingLabel(QWidget* parent) : QLabel(parent) {}

void TruncatingLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine, shown);
}

}  // namespace serifane
