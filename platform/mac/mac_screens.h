#pragma once

#include <map>
#include <memory>

#include "platform/qt/qt_screens.h"
#include "platform/screens.h"

namespace serifane::mac {

// The screens as Qt knows them, and the change of their arrangement as AppKit announces it
// (NSApplicationDidChangeScreenParametersNotification on the default center). A QGuiApplication
// must exist; main thread only.
class MacScreens final : public platform::Screens {
 public:
  MacScreens();
  ~MacScreens() override;
  MacScreens(const MacScreens&) = delete;
  MacScreens& operator=(const MacScreens&) = delete;

  std::vector<platform::Screen> screens() const override { return screens_.screens(); }
  platform::ScreenPoint windowTopLeft(platform::ScreenPoint frameOrigin, double frameHeight) const override {
    return screens_.windowTopLeft(frameOrigin, frameHeight);
  }
  platform::ScreenObserverId addParametersObserver(std::function<void()> observer) override;
  void removeParametersObserver(platform::ScreenObserverId id) override;

 private:
  struct Tokens;

  qt::QtScreens screens_;
  const std::unique_ptr<Tokens> tokens_;
  platform::ScreenObserverId nextObserver_ = 1;
};

}  // namespace serifane::mac
