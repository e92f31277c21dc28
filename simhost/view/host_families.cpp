#include "simhost/view/host_families.h"

#include <QLocale>

#ifdef SERIFANE_WITH_FONTCONFIG
#include "platform/linux/fontconfig_font_names.h"
#else
#include <QFontDatabase>
#endif

#include "simhost/default_host.h"
#include "simhost/view/menu_family_names.h"

namespace serifane::sim {

#ifdef SERIFANE_WITH_FONTCONFIG
std::vector<FontFamilyNames> installedFonts() { return linuxos::FontconfigFontNames().fontFamilyNames(); }
#else
// Where fontconfig is not the system's font catalogue: Qt's families, each under the one name Qt
// gives it.
std::vector<FontFamilyNames> installedFonts() {
  std::vector<FontFamilyNames> fonts;
  for (const QString& family : QFontDatabase::families()) {
    if (!QFontDatabase::isPrivateFamily(family)) fonts.push_back({{family.toStdString(), ""}});
  }
  return fonts;
}
#endif

std::optional<std::vector<std::string>> hostFamilies(const std::optional<std::string>& namesFile) {
  if (namesFile) return readFamilyList(*namesFile);
  return installedFamilies();
}

std::vector<std::string> installedFamilies() {
  return menuFamilyNames(installedFonts(), QLocale::system().bcp47Name().toStdString());
}

}  // namespace serifane::sim
