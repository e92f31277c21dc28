#include "simhost/view/host_families.h"

#include <QLocale>
#include <memory>

#ifdef SERIFANE_WITH_FONTCONFIG
#include <fontconfig/fontconfig.h>
#else
#include <QFontDatabase>
#endif

#include "simhost/default_host.h"
#include "simhost/view/menu_family_names.h"

namespace serifane::sim {

namespace {

#ifdef SERIFANE_WITH_FONTCONFIG
template <typename T, void (*destroy)(T*)>
struct Destroyer {
  void operator()(T* object) const { destroy(object); }
};
using Pattern = std::unique_ptr<FcPattern, Destroyer<FcPattern, FcPatternDestroy>>;
using ObjectSet = std::unique_ptr<FcObjectSet, Destroyer<FcObjectSet, FcObjectSetDestroy>>;
using FontSet = std::unique_ptr<FcFontSet, Destroyer<FcFontSet, FcFontSetDestroy>>;

std::string stringAt(FcPattern* font, const char* object, int index) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(font, object, index, &value) != FcResultMatch || value == nullptr) return {};
  return reinterpret_cast<const char*>(value);
}

// The family names of every installed font, as fontconfig knows them.
std::vector<FontFamilyNames> installedFonts() {
  const Pattern everything(FcPatternCreate());
  const ObjectSet names(FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr));
  if (!everything || !names) return {};
  const FontSet fonts(FcFontList(nullptr, everything.get(), names.get()));
  if (!fonts) return {};
  std::vector<FontFamilyNames> result;
  for (int i = 0; i < fonts->nfont; ++i) {
    FontFamilyNames font;
    for (int index = 0;; ++index) {
      std::string family = stringAt(fonts->fonts[i], FC_FAMILY, index);
      if (family.empty()) break;
      font.push_back({std::move(family), stringAt(fonts->fonts[i], FC_FAMILYLANG, index)});
    }
    if (!font.empty()) result.push_back(std::move(font));
  }
  return result;
}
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

}  // namespace

std::optional<std::vector<std::string>> hostFamilies(const std::optional<std::string>& namesFile) {
  if (namesFile) return readFamilyNames(*namesFile);
  return installedFamilies();
}

std::vector<std::string> installedFamilies() {
  return menuFamilyNames(installedFonts(), QLocale::system().bcp47Name().toStdString());
}

}  // namespace serifane::sim
