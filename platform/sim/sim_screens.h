#pragma once

#include <map>
#include <vector>

#include "platform/scheduler.h"
#include "platform/screens.h"

namespace serifane::sim {

// A screen arrangement set by the test. A change is announced on the scheduler's main queue,
// as the platform announces it.
class SimScreens final : public platform::Screens {
 public:
  SimScreens(platform::Scheduler& scheduler, std::vector<platform::Screen> screens);

  std::vector<platform::Screen> screens() const override { return screens_; }
  platform::ScreenPoint windowTopLeft(platform::ScreenPoint frameOrigin, double frameHeight) const override;
  platform::ScreenObserverId addParametersObserver(std::function<void()> observer) override;
  void removeParametersObserver(platform::ScreenObserverId id) override;

  void setScreens(std::vector<platform::Screen> screens);

  // A 1440 x 900 primary screen with a 25-point menu bar and no Dock.
  static platform::Screen laptopScreen();

 private:
  platform::Scheduler& scheduler_;
  std::vector<platform::Screen> screens_;
  std::map<platform::ScreenObserverId, std::function<void()>> observers_;
  platform::ScreenObserverId nextObserver_ = 1;
};

}  // namespace serifane::sim
