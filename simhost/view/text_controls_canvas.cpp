#include "simhost/view/text_controls_canvas.h"

#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "simhost/default_host.h"
#include "simhost/host_builder.h"
#include "simhost/view/editor_palette.h"
#include "simhost/view/font_popup.h"
#include "simhost/view/snapshot_query.h"
#include "simhost/view/viewer_view.h"

namespace serifane::sim {

namespace {

// How far one notch of a mouse wheel scrolls, in points.
constexpr int kWheelStep = 40;

QString qText(const std::string& text) { return QString::fromStdString(text); }

bool isSegmentedControl(const HostNode& node) {
  return node.role == "AXGroup" && !node.children.empty() &&
         std::all_of(node.children.begin(), node.children.end(),
                     [](const HostNode& child) { return child.role == "AXRadioButton"; });
}

void drawChevrons(QPainter& painter, QPointF centre) {
  painter.drawPolyline(QPolygonF({centre + QPointF(-3, -2), centre + QPointF(0, -5), centre + QPointF(3, -2)}));
  painter.drawPolyline(QPolygonF({centre + QPointF(-3, 2), centre + QPointF(0, 5), centre + QPointF(3, 2)}));
}

}  // namespace

TextControlsCanvas::TextControlsCanvas(SimHost& host, QWidget* parent)
    : QWidget(parent),
      host_(host),
      popup_(new FontPopup([&host](const std::string& family) { host.setShownValue(family); }, this)) {
  popup_->hide();
}

void TextControlsCanvas::present(const HostNode* area) {
  controls_.clear();
  const HostNode* popup = nullptr;
  if (area != nullptr && area->frame) {
    area_ = *area->frame;
    collect(*area, {});
    popup = findByKey(*area, build::kFontPopupKey);
  }
  if (popup != nullptr && popup->frame) {
    popup_->setGeometry(local(*popup->frame));
    // The snapshot shows an open menu as the popup's children.
    popup_->present(textOf(*popup, "AXValue"), menuTitles(*popup), !popup->children.empty());
    popup_->show();
  } else {
    popup_->hide();
  }
  update();
}

void TextControlsCanvas::collect(const HostNode& node, const std::string& sectionTitle) {
  if (node.key == build::kFontPopupKey) return;
  const std::string description = textOf(node, "AXDescription");
  if (node.frame && node.role != "AXScrollArea") {
    Control control{node.role, local(*node.frame), {}, numberOf(node, "AXValue").value_or(0), false, 0};
    if (node.role == "AXStaticText") {
      control.text = qText(textOf(node, "AXValue"));
      control.heading = !sectionTitle.empty() && textOf(node, "AXValue") == sectionTitle;
    } else if (node.role == "AXPopUpButton") {
      control.text = qText(textOf(node, "AXValue"));
    } else if (node.role == "AXGroup" && isSegmentedControl(node)) {
      control.segments = static_cast<int>(node.children.size());
    } else if (node.role == "AXGroup" && !description.empty()) {
      control.role = "section";
    }
    controls_.push_back(std::move(control));
  }
  const bool isSection = node.role == "AXGroup" && node.frame && !description.empty();
  for (const auto& child : node.children) collect(child, isSection ? description : sectionTitle);
}

QRect TextControlsCanvas::local(const HostFrame& frame) const {
  return QRect(static_cast<int>(std::lround(frame.x - area_.x)), static_cast<int>(std::lround(frame.y - area_.y)),
               static_cast<int>(std::lround(frame.width)), static_cast<int>(std::lround(frame.height)));
}

void TextControlsCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  palette::beginPanel(painter, rect(), palette::kPanel);
  for (const auto& control : controls_) draw(painter, control);
}

void TextControlsCanvas::draw(QPainter& painter, const Control& control) const {
  const QRect& r = control.frame;
  painter.save();
  if (control.role == "section") {
    painter.fillRect(QRect(0, r.top(), width(), 24), palette::kPanelRaised);
    painter.setPen(palette::kSeparator);
    painter.drawLine(0, r.top(), width(), r.top());
  } else if (control.role == "AXStaticText") {
    QFont font = painter.font();
    font.setBold(control.heading);
    painter.setFont(font);
    painter.setPen(control.heading ? palette::kText : palette::kTextDim);
    painter.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, control.text);
  } else if (control.role == "AXCheckBox") {
    const QRectF box = QRectF(r.topLeft(), QSizeF(14, 14)).translated(2, (r.height() - 14) / 2.0);
    painter.setPen(palette::kControlEdge);
    painter.setBrush(control.value != 0 ? palette::kAccent : palette::kControl);
    painter.drawRoundedRect(box, 3, 3);
  } else if (control.role == "AXDisclosureTriangle") {
    const QPointF c = QRectF(r).center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kTextDim);
    painter.drawPolygon(QPolygonF({c + QPointF(-3, -2), c + QPointF(3, -2), c + QPointF(0, 3)}));
  } else if (control.role == "AXPopUpButton") {
    painter.setPen(palette::kControlEdge);
    painter.setBrush(palette::kControl);
    painter.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(palette::kText);
    painter.drawText(r.adjusted(8, 0, -20, 0), Qt::AlignVCenter | Qt::AlignLeft, control.text);
    painter.setPen(QPen(palette::kText, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawChevrons(painter, QPointF(r.right() - 9, r.center().y() + 0.5));
  } else if (control.role == "AXTextArea") {
    painter.setPen(palette::kControlEdge);
    painter.setBrush(palette::kWindow);
    painter.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(palette::kText);
    painter.drawText(r.adjusted(8, 6, -8, -6), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
                     QString::fromUtf8(ViewerView::kSampleTitle));
  } else if (control.role == "AXSlider") {
    const int track = r.width() - 64;
    const double fraction = std::clamp(control.value / 100.0, 0.0, 1.0);
    const double y = r.center().y() + 0.5;
    painter.setPen(QPen(palette::kControlEdge, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(r.left() + 2, y), QPointF(r.left() + track, y));
    painter.setPen(QPen(palette::kAccent, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(r.left() + 2, y), QPointF(r.left() + 2 + (track - 2) * fraction, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::kText);
    painter.drawEllipse(QPointF(r.left() + 2 + (track - 2) * fraction, y), 6, 6);
    painter.setPen(palette::kText);
    painter.drawText(QRect(r.left() + track + 12, r.top(), 52, r.height()), Qt::AlignVCenter | Qt::AlignRight,
                     QString::number(control.value, 'f', 1));
  } else if (control.segments > 0) {
    const double step = r.width() / static_cast<double>(control.segments);
    painter.setPen(palette::kControlEdge);
    painter.setBrush(palette::kControl);
    painter.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    for (int i = 0; i < control.segments; ++i) {
      const QRectF segment(r.left() + i * step, r.top(), step, r.height());
      if (i > 0) painter.drawLine(segment.topLeft() + QPointF(0, 3), segment.bottomLeft() - QPointF(0, 3));
      if (i == 1) painter.fillRect(segment.adjusted(1, 1, -1, -1), palette::kAccent);
      // Lines of text, aligned as the segment's alignment.
      for (int line = 0; line < 3; ++line) {
        const double length = line == 1 ? 8 : 12;
        const double left = segment.center().x() - 6 + (6 - length / 2) * std::min(i, 2);
        const double ly = segment.top() + 7 + line * 4;
        painter.drawLine(QPointF(left, ly), QPointF(left + length, ly));
      }
    }
  } else if (control.role == "AXColorWell") {
    painter.setPen(palette::kControlEdge);
    painter.setBrush(QColor(0xf4, 0xf4, 0xf4));
    painter.drawRoundedRect(QRectF(r.left(), r.top() + 3, 48, r.height() - 6), 3, 3);
  }
  painter.restore();
}

void TextControlsCanvas::wheelEvent(QWheelEvent* event) {
  const int points = !event->pixelDelta().isNull() ? event->pixelDelta().y() : event->angleDelta().y() * kWheelStep / 120;
  if (points != 0) host_.scrollBy(kInspectorScrollKey, -points);
  event->accept();
}

}  // namespace serifane::sim
