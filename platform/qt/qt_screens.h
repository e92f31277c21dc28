#pragma once

#include <QObject>
#include <map>

#include "platform/screens.h"

class QScreen;

namespace serifane::qt {

// The screens Qt knows, converted from Qt's coordinates (origin at the primary screen's top-left
// corner, y down) to screen space. A QGuiApplication must exist.
class QtScreens final : public platform::Screens {
 public:
  QtScreens();
  ~QtScreens() override;

  std::vector<platform::Screen> screens() const override;
  platform::ScreenPoint windowTopLeft(platform::ScreenPoint frameOrigin, double frameHeight) const override;
  platform::ScreenObserverId addParametersObserver(std::function<void()> observer) override;
  void removeParametersObserver(platform::ScreenObserverId id) override;

 private:
  void watch(QScreen* screen);
  void changed();

  // Connections die with it, so no signal reaches a destroyed object.
  QObject context_;
  std::map<platform::ScreenObserverId, std::function<void()>> observers_;
  platform::ScreenObserverId nextObserver_ = 1;
};

}  // namespace serifane::qt
