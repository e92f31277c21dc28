#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/font_names.h"

namespace serifane {

// The fonts' names of the Linux run. Without a names file, those of the installed fonts, as
// fontconfig knows them. With one (a family, a tab, its other names separated by tabs), a font for
// each family of the menu that the file names, named as the file names it: the families of a
// `--families` list need not be installed. None when the file cannot be read, with the reason in
// `error`; each line of it that is not read as written is told through `warn`.
std::unique_ptr<platform::FontNames> linuxFontNames(const std::optional<std::string>& namesFile,
                                                    const std::vector<std::string>& menuFamilies, std::string& error,
                                                    const std::function<void(const std::string&)>& warn);

}  // namespace serifane
