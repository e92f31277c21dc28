#include "app/font_cell_view.h"

#include "app/appearance.h"

namespace serifane {

FontCellView::FontCellView(const QRect& frame)
    : nameLabel(new TruncatingLabel(this)), badgeLabel(new QLabel(QStringLiteral("最近"), this)) {
  setGeometry(frame);
  nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  badgeLabel->setFont(Appearance::systemFont(10, QFont::Medium));
  // Inside the table, whose background is the base colour, a label would draw with the text
  // colour of the base unless told which colour is its own.
  badgeLabel->setForegroundRole(QPalette::WindowText);
  QPalette badgePalette = badgeLabel->palette();
  badgePalette.setColor(QPalette::WindowText, Appearance::calibratedColor(0.62, 0.72, 1.0, 0.95));
  badgeLabel->setPalette(badgePalette);
  badgeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  badgeLabel->hide();
}

void FontCellView::resizeEvent(QResizeEvent*) {
  // The labels keep their distance from the cell's bottom edge, whatever height the table gives.
  nameLabel->setGeometry(Appearance::frame(12, 8, 325, 26, height()));
  badgeLabel->setGeometry(Appearance::frame(340, 12, 36, 16, height()));
}

}  // namespace serifane
