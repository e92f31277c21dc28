/*
 * Paints a fixed-height strip of glyph buttons around a centred title; the buttons are only drawn,
 * with their on or off look set in the code.
 */
#include "simhost/view/editor_toolbar.h"

#include <QPainter>
#include <array>

#include "simhost/view/editor_palette.h"

namespace serifane::sim {

EditorToolbar::EditorToolbar(QWidget* parent) : QWidget(parent) { setFixedHeight(kHeight); }

void EditorToolbar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), palette::kWindow);
  painter.setPen(palette::kSeparator);
  painter.drawLine(0, height() - 1, width(), height() - 1);
  QFont font = painter.font();
  font.setPixelSize(13);
  painter.setFont(font);

  // Only the left edge varies; the on state changes both the fill and the glyph's colour.
  auto button = [&](int x, const QString& glyph, bool on) {
    const QRectF box(x, 7, 30, 24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? palette::kControl : palette::kPanel);
    painter.drawRoundedRect(box, 5, 5);
    painter.setPen(on ? palette::kAccent : palette::kText);
    painter.drawText(box, Qt::AlignCenter, glyph);
  };
  const std::array<const char*, 6> left{"⤓", "#", "✓", "▤", "♫", "T"};
  // Steps of 38 leave 8 pixels between buttons 30 wide; the last, at 202, is shown as on.
  for (std::size_t i = 0; i < left.size(); ++i) button(12 + static_cast<int>(i) * 38, QString::fromUtf8(left[i]), i == 5);

  painter.setPen(palette::kTextDim);
  painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Final Cut Pro — 我的项目"));

  // The same step, counted from the right edge, keeps this group in place as the window widens.
  button(width() - 122, QStringLiteral("▦"), false);
  button(width() - 84, QStringLiteral("☰"), true);
  button(width() - 46, QStringLiteral("⇪"), false);
}

}  // namespace serifane::sim
