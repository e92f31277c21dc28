#include "platform/linux/fontconfig_font_names.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <memory>
#include <string>

namespace serifane::linuxos {

namespace {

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

// fontconfig mostly writes "zh-cn" already; some fonts' files say "zh_CN".
std::string languageTag(std::string language) {
  for (char& c : language) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return language;
}

}  // namespace

std::vector<platform::FontFamilyNames> FontconfigFontNames::fontFamilyNames() {
  const Pattern everything(FcPatternCreate());
  const ObjectSet objects(FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr));
  if (!everything || !objects) return {};
  const FontSet fonts(FcFontList(nullptr, everything.get(), objects.get()));
  if (!fonts) return {};
  std::vector<platform::FontFamilyNames> result;
  result.reserve(static_cast<std::size_t>(fonts->nfont));
  for (int i = 0; i < fonts->nfont; ++i) {
    platform::FontFamilyNames names;
    for (int index = 0;; ++index) {
      std::string family = stringAt(fonts->fonts[i], FC_FAMILY, index);
      if (family.empty()) break;
      names.push_back({std::move(family), languageTag(stringAt(fonts->fonts[i], FC_FAMILYLANG, index))});
    }
    if (!names.empty()) result.push_back(std::move(names));
  }
  return result;
}

void FontconfigFontNames::setChangeObserver(std::function<void()>) {}

}  // namespace serifane::linuxos
