#include "platform/sim/sim_screens.h"

#include <utility>

namespace serifane::sim {

SimScreens::SimScreens(platform::Scheduler& scheduler, std::vector<platform::Screen> screens)
    : scheduler_(scheduler), screens_(std::move(screens)) {}

platform::ScreenPoint SimScreens::windowTopLeft(platform::ScreenPoint frameOrigin, double frameHeight) const {
  const double primaryHeight = screens_.empty() ? 0 : screens_.front().frame.height;
  return {frameOrigin.x, primaryHeight - frameOrigin.y - frameHeight};
}

platform::ScreenObserverId SimScreens::addParametersObserver(std::function<void()> observer) {
  const auto id = nextObserver_++;
  observers_.emplace(id, std::move(observer));
  return id;
}

void SimScreens::removeParametersObserver(platform::ScreenObserverId id) { observers_.erase(id); }

void SimScreens::setScreens(std::vector<platform::Screen> screens) {
  screens_ = std::move(screens);
  scheduler_.async([this] {
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) {
      // An observer removed by an earlier one is not called.
      if (observers_.contains(id)) observer();
    }
  });
}

platform::Screen SimScreens::laptopScreen() { return {{0, 0, 1440, 900}, {0, 0, 1440, 875}}; }

}  // namespace serifane::sim
