#pragma once

#include <QWidget>

namespace serifane::sim {

// The browser: the libraries with their events on the left, the event's clips as thumbnails on
// the right. Drawn only; nothing in it is read by Serifane.
class BrowserView final : public QWidget {
 public:
  explicit BrowserView(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void drawSidebar(QPainter& painter, const QRect& area) const;
  void drawClips(QPainter& painter, const QRect& area) const;
};

}  // namespace serifane::sim
