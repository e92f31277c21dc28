#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "simhost/host_node.h"
#include "simhost/sim_host.h"

namespace serifane::sim {

class FontPopup;

// The inspector's scroll area: each control the host's snapshot holds inside it, drawn at its
// frame as scrolled, and the font-family popup as a real control a person can use. The wheel
// scrolls the host's scroll area, and the next snapshot shows where everything went.
class TextControlsCanvas final : public QWidget {
 public:
  TextControlsCanvas(SimHost& host, QWidget* parent);

  // Shows the scroll area as the snapshot holds it; nothing when it holds none.
  void present(const HostNode* area);
  FontPopup& fontPopup() { return *popup_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // One control to draw, in the canvas's coordinates.
  struct Control {
    std::string role;
    QRect frame;
    QString text;
    double value = 0;
    bool heading = false;  // the title of a section
    int segments = 0;      // the buttons of a segmented control
  };

  void collect(const HostNode& node, const std::string& sectionTitle);
  QRect local(const HostFrame& frame) const;
  void draw(QPainter& painter, const Control& control) const;

  SimHost& host_;
  FontPopup* popup_;
  HostFrame area_;
  std::vector<Control> controls_;
};

}  // namespace serifane::sim
