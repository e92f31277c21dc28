#pragma once

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>

namespace serifane::testing {

// The relative luminance of a colour, as contrast guidelines for text define it.
inline double relativeLuminance(const QColor& color) {
  auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

// From 1 (the same luminance) to 21 (black on white).
inline double contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where a view is drawn in a picture of its window.
inline QRect areaIn(const QWidget& view, const QWidget& window) {
  return QRect(view.mapTo(&window, QPoint(0, 0)), view.size());
}

// Where a field draws `text` (its text or its placeholder), in the field's coordinates: from the
// first character on, as wide as the text, without the text cursor in front of it.
inline QRect textAreaOf(const QLineEdit& field, const QString& text) {
  const QRect cursor = field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int left = cursor.left() - field.fontMetrics().horizontalAdvance(field.text().left(field.cursorPosition()));
  constexpr int kCursorWidth = 6;
  return QRect(left + kCursorWidth, cursor.top(), field.fontMetrics().horizontalAdvance(text) - kCursorWidth,
               cursor.height());
}

struct TextContrast {
  QColor text;
  QColor background;
  double ratio = 1;
};

// The contrast of a text as drawn in an area of a picture: its background is the colour most of
// the area shows, its text the pixel that stands out most from that.
inline TextContrast textContrast(const QImage& picture, const QRect& area) {
  const QRect inside = area.intersected(picture.rect());
  std::map<QRgb, int> counts;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[picture.pixel(x, y) | 0xff000000u];
  }
  if (counts.empty()) return {};
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  TextContrast result{QColor(most->first), QColor(most->first), 1};
  for (const auto& [rgb, count] : counts) {
    const double ratio = contrastRatio(QColor(rgb), result.background);
    if (ratio > result.ratio) result = {QColor(rgb), result.background, ratio};
  }
  return result;
}

}  // namespace serifane::testing
