/*
 * Chooses where the fonts' other names come from: fontconfig without a names file, else a
 * simulated set built from the file and the menu's families. Problems on single lines go to `warn`
 * and the other names are still used.
 */
#include "run/linux/linux_font_names.h"

#include "platform/linux/fontconfig_font_names.h"
#include "platform/sim/sim_font_names.h"
#include "search/family_names.h"

namespace serifane {

std::unique_ptr<platform::FontNames> linuxFontNames(const std::optional<std::string>& namesFile,
                                                    const std::vector<std::string>& menuFamilies, std::string& error,
                                                    const std::function<void(const std::string&)>& warn) {
  if (!namesFile) return std::make_unique<linuxos::FontconfigFontNames>();
  const auto file = readFamilyNamesFile(*namesFile, error);
  if (!file) return nullptr;
  for (const auto& problem : file->problems) warn(*namesFile + ": " + problem);
  std::vector<platform::FontFamilyNames> fonts;
  for (const auto& family : menuFamilies) {
    const auto others = file->names.of(family);
    if (others.empty()) continue;
    // The menu's own name comes first: family A with others B and C gives {A, B, C}.
    platform::FontFamilyNames font{{family, ""}};
    for (const auto& other : others) font.push_back({other, ""});
    fonts.push_back(std::move(font));
  }
  return std::make_unique<sim::SimFontNames>(std::move(fonts));
}

}  // namespace serifane
