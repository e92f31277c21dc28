#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "platform/font_names.h"

namespace serifane::sim {

// The system's fonts as a test or the Linux run sets them, and their changes. Thread-safe: the
// names are read on background queues.
class SimFontNames final : public platform::FontNames {
 public:
  explicit SimFontNames(std::vector<platform::FontFamilyNames> fonts = {});

  std::vector<platform::FontFamilyNames> fontFamilyNames() override;
  void setChangeObserver(std::function<void()> changed) override;

  // Fonts were installed or removed: the system has `fonts` now, and the observer is told.
  void changeFonts(std::vector<platform::FontFamilyNames> fonts);
  // How often the names were read.
  int reads() const;

 private:
  mutable std::mutex mutex_;
  std::vector<platform::FontFamilyNames> fonts_;
  std::function<void()> changed_;
  int reads_ = 0;
};

}  // namespace serifane::sim
