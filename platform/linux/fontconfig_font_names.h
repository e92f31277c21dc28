#pragma once

#include <functional>
#include <vector>

#include "platform/font_names.h"

namespace serifane::linuxos {

// The family names of the installed fonts as fontconfig knows them: each font's FC_FAMILY
// values, typographic and legacy family names alike, each with its FC_FAMILYLANG. fontconfig
// tells nobody when fonts are installed, and its catalogue is not reloaded here: Qt draws with
// the same one, which must not change under it.
class FontconfigFontNames final : public platform::FontNames {
 public:
  std::vector<platform::FontFamilyNames> fontFamilyNames() override;
  void setChangeObserver(std::function<void()> changed) override;
};

}  // namespace serifane::linuxos
