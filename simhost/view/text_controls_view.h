#pragma once

#include <QWidget>

#include "simhost/host_node.h"
#include "simhost/sim_host.h"

namespace serifane::sim {

class TextControlsCanvas;

// The host's inspector with its text tab chosen: the tab bar and the title's name above, the
// scroll area of text controls (TextControlsCanvas), and the button that saves the format below.
// As wide as the host's inspector, so that its controls stand where the host's frames put them.
class TextControlsView final : public QWidget {
 public:
  static constexpr int kWidth = 480;
  static constexpr int kTabBarHeight = 30;
  static constexpr int kHeaderHeight = 27;
  static constexpr int kFooterHeight = 40;

  TextControlsView(SimHost& host, QWidget* parent = nullptr);

  // Shows what the host's snapshot holds; the tab bar and the header stay as they are.
  void present(const HostNode& snapshot);
  TextControlsCanvas& canvas() { return *canvas_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TextControlsCanvas* canvas_;
  bool titleSelected_ = true;
};

}  // namespace serifane::sim
