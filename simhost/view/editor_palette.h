#pragma once

#include <QColor>
#include <QPainter>

// The colours of the simulated editing window, a dark editor as video editors are, and the start
// of the drawing of each of its panels.
namespace serifane::sim::palette {

inline const QColor kWindow{0x1b, 0x1b, 0x1d};
inline const QColor kPanel{0x24, 0x24, 0x27};
inline const QColor kPanelRaised{0x2e, 0x2e, 0x32};
inline const QColor kControl{0x3a, 0x3a, 0x3f};
inline const QColor kControlEdge{0x4c, 0x4c, 0x52};
inline const QColor kSeparator{0x0d, 0x0d, 0x0e};
inline const QColor kText{0xdc, 0xdc, 0xde};
inline const QColor kTextDim{0x8e, 0x8e, 0x93};
inline const QColor kAccent{0x3d, 0x7c, 0xe0};
inline const QColor kSelection{0xf2, 0xc1, 0x4e};
inline const QColor kVideoClip{0x36, 0x5a, 0x9a};
inline const QColor kTitleClip{0x84, 0x5a, 0xbd};
inline const QColor kAudioClip{0x2c, 0x76, 0x4b};
inline const QColor kPlayhead{0xe8, 0x46, 0x3a};

// Readies a painter for a panel: smooth edges, `area` filled with `background`, the panels' text size.
inline void beginPanel(QPainter& painter, const QRect& area, const QColor& background) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(area, background);
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
}

}  // namespace serifane::sim::palette
