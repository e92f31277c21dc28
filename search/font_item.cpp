#include "search/font_item.h"

#include <unicode/normalizer2.h>

#include <array>
#include <cstring>
#include <functional>

#include "search/initials.h"
#include "search/text_folding.h"
#include "search/transliteration.h"
#include "search/utf8.h"

namespace serifane {

namespace {

constexpr char kKeySeparator = '\xFF';

std::string joinedDistinct(const std::array<const std::string*, 4>& keys) {
  std::string haystack;
  for (size_t i = 0; i < keys.size(); ++i) {
    bool repeated = false;
    for (size_t j = 0; j < i; ++j) repeated = repeated || *keys[j] == *keys[i];
    if (repeated || keys[i]->empty()) continue;
    if (!haystack.empty()) haystack.push_back(kKeySeparator);
    haystack += *keys[i];
  }
  return haystack;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string canonicalFamilyName(std::string_view name) {
  if (utf8::isAscii(name)) return std::string(name);
  UErrorCode status = U_ZERO_ERROR;
  const auto* nfc = icu::Normalizer2::getNFCInstance(status);
  const auto unicode = utf8::toUnicode(name);
  if (U_FAILURE(status)) return utf8::fromUnicode(unicode);
  return utf8::fromUnicode(nfc->normalize(unicode, status));
}

std::uint64_t canonicalNameHash(std::string_view canonicalName) { return std::hash<std::string_view>{}(canonicalName); }

FontItem::FontItem(std::string_view name) : FontItem(fromTransliterationBase(name, transliterationBase(name))) {}

FontItem FontItem::fromTransliterationBase(std::string_view name, std::string_view base) {
  auto data = std::make_shared<Data>();
  data->name = std::string(name);
  data->compactName = compactQueryString(name);
  data->pinyin = compactQueryString(base);
  auto initials = extractInitials(base);
  data->wordInitials = std::move(initials.wordInitials);
  data->camelInitials = std::move(initials.camelInitials);
  data->haystack = joinedDistinct({&data->compactName, &data->pinyin, &data->wordInitials, &data->camelInitials});
  data->canonicalName = canonicalFamilyName(name);
  data->canonicalNameHash = serifane::canonicalNameHash(data->canonicalName);
  data->collationKey = serifane::collationKey(name);
  return FontItem(std::move(data));
}

bool FontItem::matchesToken(std::string_view token) const {
  // A token holding the separator byte could match across two keys: test the keys one by one.
  if (token.find(kKeySeparator) != std::string_view::npos) {
    for (const auto* key : {&compactName(), &pinyin(), &wordInitials(), &camelInitials()}) {
      if (key->find(token) != std::string::npos) return true;
    }
    return false;
  }
  return data_->haystack.find(token) != std::string::npos;
}

int FontItem::matchTier(std::string_view fullCompactQuery) const {
  const std::array<const std::string*, 4> keys{&compactName(), &pinyin(), &wordInitials(), &camelInitials()};
  for (const auto* key : keys) {
    if (*key == fullCompactQuery) return 0;
  }
  for (const auto* key : keys) {
    if (startsWith(*key, fullCompactQuery)) return 1;
  }
  return 2;
}

bool operator==(const FontItem& a, const FontItem& b) {
  return a.name() == b.name() && a.compactName() == b.compactName() && a.pinyin() == b.pinyin() &&
         a.wordInitials() == b.wordInitials() && a.camelInitials() == b.camelInitials();
}

}  // namespace serifane
