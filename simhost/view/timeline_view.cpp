/*
 * Paints a fixed picture of a project in one pass, with nothing read from a host. Times in seconds
 * become x positions through the same left margin and kScale, so the ruler, the clips and the
 * playhead agree with one another. The rows below the ruler are placed by offsets from one track
 * top, and the playhead comes last so that it lies over the clips.
 */
#include "simhost/view/timeline_view.h"

#include <QPainter>
#include <array>
#include <cmath>

#include "simhost/view/editor_palette.h"

namespace serifane::sim {

namespace {

constexpr int kBarHeight = 30;
constexpr int kRulerHeight = 22;
// Points per second of the project.
constexpr double kScale = 42;
// Places the line at x = 16 + 5.5 * 42 = 247. The timecode in the bar is separate fixed text and
// does not follow this value.
constexpr double kPlayheadSeconds = 5.5;

}  // namespace

TimelineView::TimelineView(QWidget* parent) : QWidget(parent) {
  setObjectName("timeline");
  setMinimumHeight(200);
}

void TimelineView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  palette::beginPanel(painter, rect(), palette::kWindow);

  painter.fillRect(QRect(0, 0, width(), kBarHeight), palette::kPanelRaised);
  painter.setPen(palette::kTextDim);
  painter.drawText(QRect(12, 0, 80, kBarHeight), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("索引"));
  painter.setPen(palette::kText);
  painter.drawText(QRect(0, 0, width(), kBarHeight), Qt::AlignCenter, QStringLiteral("我的项目  00:00:05:12 / 00:00:32:00"));

  // The ruler, a label every five seconds.
  const double left = 16;
  const QRect ruler(0, kBarHeight, width(), kRulerHeight);
  painter.fillRect(ruler, palette::kPanel);
  painter.setPen(palette::kTextDim);
  // Runs to the right edge: at a width of 480 the last tick is second 11, at x = 478.
  for (int second = 0; left + second * kScale < width(); ++second) {
    const double x = left + second * kScale;
    const bool major = second % 5 == 0;
    painter.drawLine(QPointF(x, ruler.bottom() - (major ? 10 : 5)), QPointF(x, ruler.bottom()));
    if (major) {
      painter.drawText(QRectF(x + 3, ruler.top(), 80, 14), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("00:00:%1:00").arg(second, 2, 10, QLatin1Char('0')));
    }
  }

  // QRect::bottom() is the last row inside, 51 here, so the tracks start at y = 69.
  const double trackTop = ruler.bottom() + 18;
  drawClip(painter, QRectF(left + 3.5 * kScale, trackTop, 6 * kScale, 24), palette::kTitleClip,
           QStringLiteral("基本字幕"), true);
  drawClip(painter, QRectF(left + 14 * kScale, trackTop, 4 * kScale, 24), palette::kVideoClip.lighter(115),
           QStringLiteral("航拍 02"), false);
  // The lengths add up to 32 seconds, the total that the bar prints; changing one also moves the
  // clips after it and the end of the music.
  const std::array<std::pair<double, const char*>, 5> video{
      {{4.5, "海边日落"}, {6.0, "城市夜景"}, {5.0, "航拍 01"}, {7.5, "采访 A 机位"}, {9.0, "山间晨雾"}}};
  double start = 0;
  for (const auto& [seconds, name] : video) {
    // The 2 taken off the width leaves a gap between neighbours: the first clip spans 16 to 203
    // and the second starts at 205.
    drawClip(painter, QRectF(left + start * kScale, trackTop + 30, seconds * kScale - 2, 64), palette::kVideoClip,
             QString::fromUtf8(name), false);
    start += seconds;
  }
  const QRectF music(left, trackTop + 100, start * kScale - 2, 40);
  drawClip(painter, music, palette::kAudioClip, QStringLiteral("片尾音乐"), false);
  drawClip(painter, QRectF(left + 6 * kScale, trackTop + 146, 8 * kScale, 28), palette::kAudioClip.darker(120),
           QStringLiteral("环境音"), false);
  // The music's waveform.
  painter.setPen(QPen(QColor(0x8c, 0xd9, 0xa8), 1));
  for (double x = music.left() + 4; x < music.right() - 4; x += 3) {
    // The product of sine and cosine stays within 1, so a stroke is 6 to 15 high and fits inside
    // the clip's 40. It depends on x alone, so a repaint gives the same waveform.
    const double level = 6 + 9 * std::fabs(std::sin(x * 0.13) * std::cos(x * 0.031));
    painter.drawLine(QPointF(x, music.center().y() + 6 - level / 2), QPointF(x, music.center().y() + 6 + level / 2));
  }

  const double playhead = left + kPlayheadSeconds * kScale;
  painter.setPen(QPen(palette::kPlayhead, 1.5));
  painter.drawLine(QPointF(playhead, ruler.top()), QPointF(playhead, height()));
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette::kPlayhead);
  painter.drawPolygon(QPolygonF({QPointF(playhead - 6, ruler.top()), QPointF(playhead + 6, ruler.top()),
                                 QPointF(playhead, ruler.top() + 8)}));
}

void TimelineView::drawClip(QPainter& painter, const QRectF& box, const QColor& colour, const QString& name,
                            bool selected) const {
  // The pen and brush set here stay on the painter afterwards, so a caller sets its own before
  // drawing anything else.
  painter.setPen(selected ? QPen(palette::kSelection, 2) : QPen(colour.darker(160), 1));
  painter.setBrush(colour);
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  painter.setPen(Qt::white);
  painter.drawText(box.adjusted(8, 2, -4, 0), Qt::AlignLeft | Qt::AlignTop, name);
}

}  // namespace serifane::sim
