#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/sim/sim_hot_keys.h"
#include "platform/sim/sim_workspace.h"
#include "platform/workspace.h"
#include "simhost/sim_host.h"

namespace serifane::sim {

class HostChangeRelay;
class TextControlsView;
class ViewerView;

// The editing window of the simulated Final Cut Pro, over a host that makeDefaultHost built:
// toolbar, browser, viewer, inspector and timeline, in an editor's dark colours.
//
// - It shows the host: the inspector's controls stand where the host's frames put them, its font
//   popup shows the family the host's popup shows, and the viewer draws the selected title in
//   that family. Changes of the host, made on any thread, reach the window at the next turn of
//   the event loop.
// - It keeps the host's frames true: whenever the window is shown, moved or resized, the host's
//   window, inspector and inspector scroll area take the frames these have on screen, and what
//   they hold moves along. Frames are in accessibility coordinates, Qt's global coordinates taken
//   from the primary screen's top-left corner.
// - A person can use the font popup: picking a family sets it in the host. The wheel scrolls the
//   inspector by scrolling the host's scroll area, so a popup scrolled away is gone for Serifane too.
// - While the window is active the host is the frontmost application; when it loses activation
//   to no window of this process, the host stops being frontmost unless another application has
//   already come forward or a window of this process that takes no keyboard was clicked. When
//   the host is activated through the workspace, the window comes forward, shown again if its
//   process had ended, which hid it.
// - The keys pressed in it go first to the system's hot keys, when it is given them, as the Mac's
//   window server offers every key to the hot keys before the application in front: a press a
//   hot key takes goes no further.
//
// Main thread only. The host, the workspace and the hot keys must outlive the window; the
// workspace delivers its notifications on the main thread.
class SimHostWindow final : public QWidget {
 public:
  SimHostWindow(SimHost& host, SimWorkspace& workspace, SimHotKeys* hotKeys = nullptr);
  ~SimHostWindow() override;

  // Places the window where the host's window is, within the primary screen's available area,
  // shows it and activates it.
  void present();
  // Shows the host's state now instead of at the next turn of the event loop.
  void refresh();
  // Draws the window, as it now shows the host, into a PNG file. False when it cannot be written.
  bool saveScreenshot(const QString& path);

 protected:
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildLayout();
  void syncFrames();
  void comeForward();
  bool isHost(const platform::RunningApplicationRef& application) const;

  SimHost& host_;
  SimWorkspace& workspace_;
  SimHotKeys* const hotKeys_;
  ViewerView* viewer_ = nullptr;
  TextControlsView* inspector_ = nullptr;
  std::unique_ptr<HostChangeRelay> relay_;
  std::vector<platform::ObserverId> observers_;
  // Whether a window of this process other than this one was clicked since this was active.
  bool clickedElsewhere_ = false;
};

}  // namespace serifane::sim
