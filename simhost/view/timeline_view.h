#pragma once

#include <QWidget>

namespace serifane::sim {

// The timeline: the project's ruler, the selected title connected above the primary storyline,
// the video clips and the music below, and the playhead. Drawn only.
class TimelineView final : public QWidget {
 public:
  explicit TimelineView(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void drawClip(QPainter& painter, const QRectF& box, const QColor& colour, const QString& name, bool selected) const;
};

}  // namespace serifane::sim
