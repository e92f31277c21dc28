/*
 * Paints the panel around the canvas of text controls and gives the canvas the space between the
 * bands. present() hands the scroll area of a snapshot to the canvas and keeps one flag for
 * itself, titleSelected_, which paintEvent() turns into the header's wording. resizeEvent() and
 * paintEvent() use the same height constants, so the bands and the edges of the canvas move
 * together.
 */
#include "simhost/view/text_controls_view.h"

#include <QPainter>

#include "simhost/default_host.h"
#include "simhost/view/editor_palette.h"
#include "simhost/view/snapshot_query.h"
#include "simhost/view/text_controls_canvas.h"

namespace serifane::sim {

TextControlsView::TextControlsView(SimHost& host, QWidget* parent)
    : QWidget(parent), canvas_(new TextControlsCanvas(host, this)) {
  setObjectName("inspector");
  setFixedWidth(kWidth);
  // The canvas keeps at least 160 of the height: 30 + 27 + 40 + 160 = 257 in all.
  setMinimumHeight(kTabBarHeight + kHeaderHeight + kFooterHeight + 160);
}

void TextControlsView::present(const HostNode& snapshot) {
  // The lookup gives null when the key is absent, and the canvas is handed that null as it is.
  canvas_->present(findByKey(snapshot, kInspectorScrollKey));
  // Without the text controls no title is selected, and the header names none.
  const bool selected = findByKey(snapshot, kTextControlsKey) != nullptr;
  // Nothing else painted here depends on the snapshot, so a repaint is asked for only when the
  // flag flips.
  if (selected != titleSelected_) {
    titleSelected_ = selected;
    update();
  }
}

void TextControlsView::resizeEvent(QResizeEvent*) {
  canvas_->setGeometry(0, kTabBarHeight + kHeaderHeight, width(),
                       height() - kTabBarHeight - kHeaderHeight - kFooterHeight);
}

void TextControlsView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  palette::beginPanel(painter, rect(), palette::kPanel);

  // The tab bar: title, text, video and info inspectors, with the text tab chosen.
  painter.fillRect(QRect(0, 0, width(), kTabBarHeight), palette::kPanelRaised);
  const QStringList tabs{QStringLiteral("T"), QStringLiteral("文"), QStringLiteral("▣"), QStringLiteral("ⓘ")};
  for (int i = 0; i < tabs.size(); ++i) {
    const QRect tab(140 + i * 40, 5, 24, 20);
    if (i == 1) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(palette::kControl);
      painter.drawRoundedRect(tab.adjusted(-4, 0, 4, 0), 4, 4);
    }
    painter.setPen(i == 1 ? palette::kAccent : palette::kTextDim);
    painter.drawText(tab, Qt::AlignCenter, tabs[i]);
  }

  const QRect header(12, kTabBarHeight, width() - 24, kHeaderHeight);
  const QFont plain = painter.font();
  QFont bold = plain;
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(palette::kText);
  painter.drawText(header, Qt::AlignVCenter | Qt::AlignLeft,
                   titleSelected_ ? QStringLiteral("基本字幕") : QStringLiteral("未选择字幕"));
  painter.setFont(plain);
  painter.setPen(palette::kTextDim);
  if (titleSelected_) painter.drawText(header, Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("10:00"));
  painter.setPen(palette::kSeparator);
  // Drawn at y = 56, the header's last row; the canvas starts at 57 and would cover a line there.
  painter.drawLine(0, kTabBarHeight + kHeaderHeight - 1, width(), kTabBarHeight + kHeaderHeight - 1);

  const QRect footer(0, height() - kFooterHeight, width(), kFooterHeight);
  painter.fillRect(footer, palette::kPanelRaised);
  painter.drawLine(footer.topLeft(), footer.topRight());
  // QRect::right() is the last column inside, 479 at a width of 480, so the button covers columns
  // 337 to 466.
  const QRect save(footer.right() - 142, footer.top() + 8, 130, 24);
  painter.setPen(palette::kControlEdge);
  painter.setBrush(palette::kControl);
  painter.drawRoundedRect(QRectF(save).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  painter.setPen(palette::kText);
  painter.drawText(save, Qt::AlignCenter, QStringLiteral("存储格式属性"));
}

}  // namespace serifane::sim
