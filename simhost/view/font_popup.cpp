#include "simhost/view/font_popup.h"

#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <utility>

#include "simhost/view/editor_palette.h"

namespace serifane::sim {

FontPopup::FontPopup(std::function<void(const std::string&)> picked, QWidget* parent)
    : QComboBox(parent), picked_(std::move(picked)) {
  setObjectName("fontFamilyPopup");
  setFocusPolicy(Qt::NoFocus);
  // A long menu is measured once, not on every change of the family shown.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(8);
  setMaxVisibleItems(24);
  setStyleSheet(QStringLiteral("QComboBox { background: %1; color: %2; border: 1px solid %3; border-radius: 4px;"
                               " padding: 0 20px 0 8px; font-size: 12px; }"
                               "QComboBox:on { background: %4; }"
                               "QComboBox::drop-down { border: none; width: 18px; }"
                               "QComboBox::down-arrow { image: none; }"
                               "QComboBox QAbstractItemView { background: %5; color: %2; border: 1px solid %6;"
                               " selection-background-color: %4; outline: none; font-size: 12px; }")
                    .arg(palette::kControl.name(), palette::kText.name(), palette::kControlEdge.name(),
                         palette::kAccent.name(), palette::kPanelRaised.name(), palette::kSeparator.name()));
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && index < static_cast<int>(families_.size())) picked_(families_[static_cast<std::size_t>(index)]);
  });
}

void FontPopup::present(const std::string& shown, const std::vector<std::string>& families, bool menuOpen) {
  const QSignalBlocker blocker(this);
  if (families != families_) {
    families_ = families;
    QStringList names;
    names.reserve(static_cast<qsizetype>(families_.size()));
    for (const auto& family : families_) names.push_back(QString::fromStdString(family));
    clear();
    addItems(names);
  }
  shown_ = QString::fromStdString(shown);
  setCurrentIndex(findText(shown_, Qt::MatchExactly));
  menuOpen_ = menuOpen;
  update();
}

void FontPopup::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText = shown_;
  if (menuOpen_) option.state |= QStyle::State_On;
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);

  // The popup's double chevron, drawn rather than taken from the style so it looks alike everywhere.
  const QRect arrows = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
  const QPointF centre = QRectF(arrows).center();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette::kText, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({centre + QPointF(-3, -2), centre + QPointF(0, -5), centre + QPointF(3, -2)}));
  painter.drawPolyline(QPolygonF({centre + QPointF(-3, 2), centre + QPointF(0, 5), centre + QPointF(3, 2)}));
}

}  // namespace serifane::sim
