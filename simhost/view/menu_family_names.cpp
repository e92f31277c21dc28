#include "simhost/view/menu_family_names.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

namespace serifane::sim {

namespace {

// fontconfig writes languages in lower case with "-": "zh-cn".
std::string languageKey(std::string language) {
  for (char& c : language) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return language;
}

std::optional<std::string> nameIn(const FontFamilyNames& names, const std::string& language) {
  for (const auto& [name, in] : names) {
    if (languageKey(in) == language) return name;
  }
  return std::nullopt;
}

// What tells two fonts of one family apart from another family: the English name, which every
// style and foundry of the family shares.
std::string familyKey(const FontFamilyNames& names) { return nameIn(names, "en").value_or(names.front().name); }

}  // namespace

std::vector<std::string> menuFamilyNames(const std::vector<FontFamilyNames>& fonts, const std::string& userLanguage) {
  std::vector<std::string> preferred;
  const std::string user = languageKey(userLanguage);
  if (user.starts_with("zh")) preferred.push_back(user);
  preferred.insert(preferred.end(), {"zh-cn", "en"});

  std::set<std::string> seen;
  std::set<std::string> shown;
  for (const FontFamilyNames& names : fonts) {
    if (names.empty() || !seen.insert(familyKey(names)).second) continue;
    std::optional<std::string> name;
    for (const auto& language : preferred) {
      if ((name = nameIn(names, language))) break;
    }
    shown.insert(name.value_or(names.front().name));
  }
  return {shown.begin(), shown.end()};
}

}  // namespace serifane::sim
