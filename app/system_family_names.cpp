#include "app/system_family_names.h"

#include <set>
#include <string>

namespace serifane {

FamilyNames familyNamesOf(const std::vector<platform::FontFamilyNames>& fonts) {
  FamilyNames result;
  std::set<std::vector<std::string>> seen;
  for (const auto& font : fonts) {
    std::vector<std::string> names;
    names.reserve(font.size());
    for (const auto& name : font) names.push_back(name.name);
    if (names.size() < 2 || !seen.insert(names).second) continue;
    for (const auto& title : names) {
      for (const auto& other : names) {
        if (&other != &title) result.add(title, other);
      }
    }
  }
  return result;
}

}  // namespace serifane
