#include "app/icons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

#include "app/appearance.h"

namespace serifane {

QIcon Icons::magnifier(const QColor& color) {
  constexpr int kSize = 32;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, 3.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawEllipse(QPointF(13, 13), 8.5, 8.5);
  painter.drawLine(QPointF(19.5, 19.5), QPointF(27, 27));
  return QIcon(pixmap);
}

QIcon Icons::title(const QString& text) {
  constexpr int kHeight = 44;
  QFont font = Appearance::systemFont(30, QFont::Medium);
  const QFontMetricsF metrics(font);
  const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 8;
  QPixmap pixmap(width, kHeight);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addText(QPointF(4, (kHeight + metrics.ascent() - metrics.descent()) / 2), font, text);
  painter.strokePath(path, QPen(QColor(0, 0, 0, 170), 3.0));
  painter.fillPath(path, QColor(255, 255, 255));
  return QIcon(pixmap);
}

}  // namespace serifane
