/*
 * Paints a viewer in layers: the bars, then a landscape inside a 16:9 frame, then the title over
 * it. paintEvent() works out the frame once and passes it to drawFootage() and drawTitle(), which
 * place everything by fractions of it, so the picture scales as a whole. setTitleFamily() changes
 * the family in titleFont_ and asks for a repaint; the size in that font is written during
 * painting, so it is current only after a paint.
 */
#include "simhost/view/viewer_view.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "simhost/view/editor_palette.h"

namespace serifane::sim {

namespace {

constexpr int kBarHeight = 30;
constexpr int kTransportHeight = 40;

}  // namespace

ViewerView::ViewerView(QWidget* parent) : QWidget(parent) {
  setObjectName("viewer");
  setMinimumSize(360, 260);
}

void ViewerView::setTitleFamily(const QString& family) {
  // Setting the family it already has costs no repaint.
  if (titleFont_.family() == family) return;
  titleFont_.setFamily(family);
  update();
}

void ViewerView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  palette::beginPanel(painter, rect(), palette::kWindow);
  drawBars(painter);

  // The frame keeps 16:9 inside the space between the bars.
  const QRectF space = QRectF(rect()).adjusted(12, kBarHeight + 6, -12, -kTransportHeight - 6);
  // The tighter side decides. At the minimum size the space is 336 by 178, and 178 * 16 / 9 =
  // 316.4 is less than 336, so the height limits the frame.
  const double width = std::min(space.width(), space.height() * 16 / 9);
  // The frame is width * 9 / 16 high, so width * 9 / 32 is the half that centres it vertically.
  const QRectF frame(space.center().x() - width / 2, space.center().y() - width * 9 / 32, width, width * 9 / 16);
  drawFootage(painter, frame);
  drawTitle(painter, frame);
}

void ViewerView::drawBars(QPainter& painter) const {
  painter.fillRect(QRect(0, 0, width(), kBarHeight), palette::kPanel);
  painter.fillRect(QRect(0, height() - kTransportHeight, width(), kTransportHeight), palette::kPanel);
  painter.setPen(palette::kTextDim);
  painter.drawText(QRect(12, 0, 120, kBarHeight), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("适合 ⌄"));
  painter.drawText(QRect(0, 0, width(), kBarHeight), Qt::AlignCenter, QStringLiteral("我的项目"));
  painter.drawText(QRect(width() - 132, 0, 120, kBarHeight), Qt::AlignVCenter | Qt::AlignRight,
                   QStringLiteral("显示 ⌄"));

  const QRect transport(0, height() - kTransportHeight, width(), kTransportHeight);
  // Taken through QRectF because QRect::center() rounds to whole coordinates.
  const QPointF play = QRectF(transport).center();
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette::kText);
  painter.drawPolygon(QPolygonF({play + QPointF(-5, -7), play + QPointF(8, 0), play + QPointF(-5, 7)}));
  QFont digits = painter.font();
  digits.setFamily(QStringLiteral("DejaVu Sans Mono"));
  digits.setPixelSize(14);
  painter.setFont(digits);
  painter.setPen(palette::kText);
  painter.drawText(transport.adjusted(0, 0, -16, 0), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("00:00:05:12"));
}

void ViewerView::drawFootage(QPainter& painter, const QRectF& frame) const {
  QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
  sky.setColorAt(0.0, QColor(0x1c, 0x2a, 0x4e));
  sky.setColorAt(0.55, QColor(0xc8, 0x6e, 0x5a));
  sky.setColorAt(0.72, QColor(0xf0, 0xb0, 0x6a));
  painter.fillRect(frame, sky);

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xff, 0xd9, 0x8a));
  painter.drawEllipse(QPointF(frame.left() + frame.width() * 0.68, frame.top() + frame.height() * 0.58),
                      frame.height() * 0.07, frame.height() * 0.07);

  // Fills the area under a ridge of 13 points. The remainder of 5 gives heights in quarters from 0
  // to 1: with phase 1 the first three are 0.25, 0.75 and 0. A larger wave lifts the ridge, as y
  // grows downwards. The shapes have no outline because the pen was switched off above.
  auto hills = [&](double base, double amplitude, QColor colour, double phase) {
    QPainterPath path(QPointF(frame.left(), frame.bottom()));
    for (int i = 0; i <= 12; ++i) {
      const double x = frame.left() + frame.width() * i / 12.0;
      const double wave = ((i * 7 + static_cast<int>(phase)) % 5) / 4.0;
      path.lineTo(x, frame.top() + frame.height() * (base - amplitude * wave));
    }
    path.lineTo(frame.bottomRight());
    path.closeSubpath();
    painter.setBrush(colour);
    painter.drawPath(path);
  };
  // The far ridge goes first, so that the nearer, darker one overlaps it.
  hills(0.70, 0.10, QColor(0x4a, 0x3a, 0x55), 1);
  hills(0.80, 0.08, QColor(0x2a, 0x22, 0x36), 3);
  QLinearGradient water(frame.left(), frame.top() + frame.height() * 0.86, frame.left(), frame.bottom());
  water.setColorAt(0, QColor(0x5a, 0x3c, 0x48));
  water.setColorAt(1, QColor(0x22, 0x1a, 0x2a));
  // Covers the lowest 14 percent of the frame, including the foot of the hills, which reach down
  // to its bottom edge.
  painter.fillRect(QRectF(frame.left(), frame.top() + frame.height() * 0.86, frame.width(), frame.height() * 0.14), water);
}

void ViewerView::drawTitle(QPainter& painter, const QRectF& frame) {
  // Truncated to whole pixels: a frame 178 high gives 15. The lower bound of 8 also keeps the size
  // above zero, which setPixelSize() requires, when the widget is squeezed.
  titleFont_.setPixelSize(std::max(8, static_cast<int>(frame.height() * 0.085)));
  painter.setFont(titleFont_);
  const QString title = QString::fromUtf8(kSampleTitle);
  // Measured for this widget, the device painted on, so that the box fits the text as drawn.
  const QFontMetricsF metrics(titleFont_, this);
  const QSizeF size(metrics.horizontalAdvance(title), metrics.height());
  const QPointF centre(frame.center().x(), frame.top() + frame.height() * 0.72);
  QRectF bounds(centre - QPointF(size.width() / 2, size.height() / 2), size);

  // The shadow is drawn first, two to the right and below, so that the white text covers most of
  // it.
  painter.setPen(QColor(0, 0, 0, 150));
  painter.drawText(bounds.translated(2, 2), Qt::AlignCenter, title);
  painter.setPen(Qt::white);
  painter.drawText(bounds, Qt::AlignCenter, title);

  // The selected title's on-screen frame.
  bounds.adjust(-10, -4, 10, 4);
  // The box was widened only after both texts were drawn, and the handles below sit on its widened
  // corners.
  painter.setPen(QPen(palette::kSelection, 1.2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(bounds);
  painter.setBrush(palette::kSelection);
  for (const QPointF& corner : {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()}) {
    painter.drawEllipse(corner, 3, 3);
  }
}

}  // namespace serifane::sim
