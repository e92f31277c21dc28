#include "app/font_cell_view.h"

#include <algorithm>

#include "app/appearance.h"

namespace serifane {

namespace {

// The name's room, left of the badge.
constexpr int kNameX = 12;
constexpr int kNameWidth = 325;
// Between the family's name and the name it was found by.
constexpr int kFoundByGap = 10;
// However long the family's name, the name it was found by keeps this much of the row, enough
// for "WenQuanYi Zen" or a Chinese name of eight characters; the family's name gives way.
constexpr int kFoundByMinimumWidth = 110;

void setTextColor(QLabel& label, const QColor& color) {
  // Inside the table, whose background is the base colour, a label would draw with the text
  // colour of the base unless told which colour is its own.
  label.setForegroundRole(QPalette::WindowText);
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, color);
  label.setPalette(palette);
}

}  // namespace

FontCellView::FontCellView(const QRect& frame)
    : nameLabel(new TruncatingLabel(this)),
      foundByLabel(new TruncatingLabel(this)),
      badgeLabel(new QLabel(QStringLiteral("最近"), this)) {
  setGeometry(frame);
  nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  foundByLabel->setFont(Appearance::systemFont(11));
  setTextColor(*foundByLabel, Appearance::secondaryLabelColor());
  foundByLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  foundByLabel->hide();
  badgeLabel->setFont(Appearance::systemFont(10, QFont::Medium));
  setTextColor(*badgeLabel, Appearance::calibratedColor(0.62, 0.72, 1.0, 0.95));
  badgeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  badgeLabel->hide();
}

void FontCellView::setFoundByName(const QString& name) {
  foundByLabel->setText(name);
  foundByLabel->setVisible(!name.isEmpty());
  placeLabels();
}

void FontCellView::resizeEvent(QResizeEvent*) { placeLabels(); }

void FontCellView::placeLabels() {
  // The labels keep their distance from the cell's bottom edge, whatever height the table gives.
  int nameWidth = kNameWidth;
  if (!foundByLabel->text().isEmpty()) {
    const int foundByWidth = foundByLabel->fontMetrics().horizontalAdvance(foundByLabel->text());
    const int nameNeeds = nameLabel->fontMetrics().horizontalAdvance(nameLabel->text());
    nameWidth = std::min(nameNeeds, kNameWidth - kFoundByGap - std::min(foundByWidth, kFoundByMinimumWidth));
    const int foundByX = kNameX + nameWidth + kFoundByGap;
    foundByLabel->setGeometry(Appearance::frame(foundByX, 12, kNameX + kNameWidth - foundByX, 16, height()));
  }
  nameLabel->setGeometry(Appearance::frame(kNameX, 8, nameWidth, 26, height()));
  badgeLabel->setGeometry(Appearance::frame(340, 12, 36, 16, height()));
}

}  // namespace serifane
