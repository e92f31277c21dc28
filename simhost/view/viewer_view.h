#pragma once

#include <QFont>
#include <QWidget>

namespace serifane::sim {

// The viewer: the project's frame at the playhead, a landscape with the selected title over it,
// drawn in the family the inspector's font popup shows (Qt falls back to another face when that
// family is not installed), between the viewer's own bars.
class ViewerView final : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* kSampleTitle = "字体预览 Font Preview 2026";

  explicit ViewerView(QWidget* parent = nullptr);

  void setTitleFamily(const QString& family);
  // The font of the title, at the size of the last drawing.
  const QFont& titleFont() const { return titleFont_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void drawBars(QPainter& painter) const;
  void drawFootage(QPainter& painter, const QRectF& frame) const;
  void drawTitle(QPainter& painter, const QRectF& frame);

  QFont titleFont_;
};

}  // namespace serifane::sim
