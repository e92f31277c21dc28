#include "platform/sim/sim_font_names.h"

#include <utility>

namespace serifane::sim {

SimFontNames::SimFontNames(std::vector<platform::FontFamilyNames> fonts) : fonts_(std::move(fonts)) {}

std::vector<platform::FontFamilyNames> SimFontNames::fontFamilyNames() {
  std::lock_guard lock(mutex_);
  ++reads_;
  return fonts_;
}

void SimFontNames::setChangeObserver(std::function<void()> changed) {
  std::lock_guard lock(mutex_);
  changed_ = std::move(changed);
}

void SimFontNames::changeFonts(std::vector<platform::FontFamilyNames> fonts) {
  std::function<void()> changed;
  {
    std::lock_guard lock(mutex_);
    fonts_ = std::move(fonts);
    changed = changed_;
  }
  if (changed) changed();
}

int SimFontNames::reads() const {
  std::lock_guard lock(mutex_);
  return reads_;
}

}  // namespace serifane::sim
