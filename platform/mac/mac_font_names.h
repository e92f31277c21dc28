#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "platform/font_names.h"

namespace serifane::mac {

// The family names of the fonts available to the application, through Core Text: each font's
// naming table, read with familyNamesInNameTable. Fonts installed or removed for the user or the
// system are announced on the distributed notification center, where this listens for as long as
// it lives. Thread-safe.
class MacFontNames final : public platform::FontNames {
 public:
  MacFontNames();
  ~MacFontNames() override;
  MacFontNames(const MacFontNames&) = delete;
  MacFontNames& operator=(const MacFontNames&) = delete;

  std::vector<platform::FontFamilyNames> fontFamilyNames() override;
  void setChangeObserver(std::function<void()> changed) override;

 private:
  void fontsChanged();

  std::mutex mutex_;
  std::function<void()> changed_;
};

}  // namespace serifane::mac
