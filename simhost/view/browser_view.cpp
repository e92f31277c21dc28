/*
 * Paints a fixed picture of a media browser from data compiled into the code. Each paint fills the
 * background and the top bar first, then splits the space below the bar at the sidebar's width
 * between the list of libraries and the grid of clips. One painter passes through all the steps,
 * so its font and smoothing carry over, while pen and brush are set again where a step needs
 * others. The layout is worked out anew from the widget's current size, and no state is kept
 * between paints.
 */
#include "simhost/view/browser_view.h"

#include <QLinearGradient>
#include <QPainter>
#include <array>

#include "simhost/view/editor_palette.h"

namespace serifane::sim {

namespace {

constexpr int kBarHeight = 30;
constexpr int kSidebarWidth = 170;

// A clip's picture is just a vertical blend from the top colour to the bottom one.
struct Clip {
  const char* name;
  QColor top;
  QColor bottom;
};

const std::array<Clip, 10> kClips{{
    {"海边日落", QColor(0x2b, 0x3d, 0x6b), QColor(0xe0, 0x8a, 0x5c)},
    {"城市夜景", QColor(0x10, 0x14, 0x30), QColor(0x5a, 0x3f, 0x8c)},
    {"采访 A 机位", QColor(0x5c, 0x4b, 0x3d), QColor(0x2a, 0x22, 0x1c)},
    {"采访 B 机位", QColor(0x4b, 0x55, 0x3d), QColor(0x22, 0x28, 0x1c)},
    {"山间晨雾", QColor(0x9a, 0xa8, 0xb5), QColor(0x3d, 0x52, 0x48)},
    {"街头空镜", QColor(0x6b, 0x6b, 0x70), QColor(0x30, 0x30, 0x34)},
    {"航拍 01", QColor(0x4d, 0x86, 0xb8), QColor(0x2f, 0x5a, 0x38)},
    {"航拍 02", QColor(0x62, 0x9c, 0xc8), QColor(0x8a, 0x7a, 0x52)},
    {"片尾音乐", QColor(0x2c, 0x76, 0x4b), QColor(0x16, 0x3b, 0x25)},
    {"产品特写", QColor(0xd8, 0xd4, 0xcc), QColor(0x7a, 0x74, 0x6c)},
}};

}  // namespace

BrowserView::BrowserView(QWidget* parent) : QWidget(parent) {
  setObjectName("browser");
  // The 200 pixels beside the sidebar hold one column of thumbnails with its gaps.
  setMinimumWidth(kSidebarWidth + 200);
}

void BrowserView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  palette::beginPanel(painter, rect(), palette::kPanel);

  painter.fillRect(QRect(0, 0, width(), kBarHeight), palette::kPanelRaised);
  painter.setPen(palette::kText);
  painter.drawText(QRect(12, 0, 160, kBarHeight), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("我的资源库 ⌄"));
  // Placed from the right edge, leaving a margin of 12. At the minimum width of 370 it starts at
  // 180, clear of the library label, which ends at 172.
  const QRectF search(width() - 190, 5, 178, 20);
  painter.setPen(palette::kControlEdge);
  painter.setBrush(palette::kWindow);
  painter.drawRoundedRect(search, 10, 10);
  painter.setPen(palette::kTextDim);
  painter.drawText(search.adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("⌕ 搜索"));

  drawSidebar(painter, QRect(0, kBarHeight, kSidebarWidth, height() - kBarHeight));
  drawClips(painter, QRect(kSidebarWidth, kBarHeight, width() - kSidebarWidth, height() - kBarHeight));
}

void BrowserView::drawSidebar(QPainter& painter, const QRect& area) const {
  painter.fillRect(area, palette::kWindow);
  // The number is the depth in the tree: each level moves the text 16 pixels to the right.
  const std::array<std::pair<const char*, int>, 7> rows{{{"▾ 我的资源库", 0},
                                                         {"▸ 智能精选", 1},
                                                         {"2026-01-15 城市短片", 1},
                                                         {"2026-02-02 产品发布", 1},
                                                         {"采访素材", 1},
                                                         {"▸ 照片和音频", 0},
                                                         {"▸ 字幕和发生器", 0}}};
  int y = area.top() + 10;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QRect row(area.left() + 6, y, area.width() - 12, 24);
    // The selected row is fixed by its index, used again below for the brighter text; both must
    // change together if rows are added above it.
    if (i == 2) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(palette::kControl);
      painter.drawRoundedRect(row, 4, 4);
    }
    painter.setPen(i == 2 ? palette::kText : palette::kTextDim);
    painter.drawText(row.adjusted(8 + rows[i].second * 16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QString::fromUtf8(rows[i].first));
    y += 26;
  }
}

void BrowserView::drawClips(QPainter& painter, const QRect& area) const {
  constexpr int kThumbWidth = 112;
  constexpr int kThumbHeight = 63;
  constexpr int kGap = 12;
  // At a width of 600 this gives (600 - 12) / 124, so 4 columns. The minimum of 1 keeps the
  // division and remainder below valid when the area is very narrow.
  const int columns = std::max(1, (area.width() - kGap) / (kThumbWidth + kGap));
  for (std::size_t i = 0; i < kClips.size(); ++i) {
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    // Rows are 97 pixels apart: 63 for the picture and 34 for the caption with the space around
    // it.
    const QRect thumb(area.left() + kGap + column * (kThumbWidth + kGap), area.top() + kGap + row * (kThumbHeight + 34),
                      kThumbWidth, kThumbHeight);
    // Clips are laid out row by row, so once one reaches below the area, those after it would too.
    if (thumb.bottom() > area.bottom()) break;
    // The gradient runs in the painter's coordinates, so each thumbnail needs its own.
    QLinearGradient shade(thumb.topLeft(), thumb.bottomLeft());
    shade.setColorAt(0, kClips[i].top);
    shade.setColorAt(1, kClips[i].bottom);
    painter.setPen(i == 0 ? QPen(palette::kSelection, 2) : QPen(palette::kSeparator, 1));
    painter.setBrush(shade);
    // The half-pixel inset puts a one-pixel border on whole pixels, which keeps it sharp under
    // antialiasing.
    painter.drawRoundedRect(QRectF(thumb).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setPen(palette::kTextDim);
    painter.drawText(QRect(thumb.left(), thumb.bottom() + 4, thumb.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(kClips[i].name));
  }
}

}  // namespace serifane::sim
