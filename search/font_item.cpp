#include "search/font_item.h"

#include <unicode/normalizer2.h>

#include <array>
#include <functional>

#include "search/initials.h"
#include "search/other_readings.h"
#include "search/text_folding.h"
#include "search/transliteration.h"
#include "search/utf8.h"

namespace serifane {

std::string canonicalFamilyName(std::string_view name) {
  if (utf8::isAscii(name)) return std::string(name);
  UErrorCode status = U_ZERO_ERROR;
  const auto* nfc = icu::Normalizer2::getNFCInstance(status);
  // Names are nearly always NFC already; that is checked on the UTF-8 bytes themselves.
  if (U_SUCCESS(status) && utf8::isValid(name) && nfc->isNormalizedUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status) &&
      U_SUCCESS(status)) {
    return std::string(name);
  }
  status = U_ZERO_ERROR;
  const auto unicode = utf8::toUnicode(name);
  if (U_FAILURE(status)) return utf8::fromUnicode(unicode);
  return utf8::fromUnicode(nfc->normalize(unicode, status));
}

std::uint64_t canonicalNameHash(std::string_view canonicalName) { return std::hash<std::string_view>{}(canonicalName); }

FontItemData makeFontItemData(std::string_view name, std::string_view transliterationBase, const SyllableSource& syllables) {
  FontItemData data;
  data.name = std::string(name);
  data.compactName = compactQueryString(name);
  data.pinyin = compactQueryString(transliterationBase);
  auto initials = extractInitials(transliterationBase);
  data.wordInitials = std::move(initials.wordInitials);
  data.camelInitials = std::move(initials.camelInitials);
  for (const auto& key : otherReadingKeys(name, transliterationBase, syllables,
                                          {data.compactName, data.pinyin, data.wordInitials, data.camelInitials})) {
    data.otherReadingKeys += key;
    data.otherReadingKeys.push_back(kKeyEnd);
  }
  auto canonical = canonicalFamilyName(name);
  data.canonicalNameHash = canonicalNameHash(canonical);
  if (canonical != name) data.canonicalNameIfDifferent = std::move(canonical);
  data.collationKey = serifane::collationKey(name);
  return data;
}

namespace {

FontItemData dataOf(std::string_view name) {
  const auto base = transliterationBase(name);
  if (!hasOtherReadings(name)) return makeFontItemData(name, base, {});
  // Other readings need the syllable of each ideograph, to find it in the base.
  const auto* table = HanSyllableTable::builtIn();
  HanSyllables learned;
  for (char32_t ideograph : SyllableSource{table, nullptr}.missingIn(name)) learned.emplace(ideograph, syllableOf(ideograph));
  return makeFontItemData(name, base, SyllableSource{table, &learned});
}

}  // namespace

FontItem::FontItem(std::string_view name) : data_(std::make_shared<const FontItemData>(dataOf(name))) {}

std::vector<std::string> FontItem::otherReadingKeys() const {
  std::vector<std::string> keys;
  const std::string_view all = data_->otherReadingKeys;
  for (std::size_t start = 0; start < all.size();) {
    const auto end = all.find(kKeyEnd, start);
    keys.emplace_back(all.substr(start, end - start));
    start = end + 1;
  }
  return keys;
}

bool FontItem::matchesToken(std::string_view token) const {
  for (const auto* key : {&compactName(), &pinyin(), &wordInitials(), &camelInitials()}) {
    if (key->find(token) != std::string::npos) return true;
  }
  return false;
}

int FontItem::matchTier(std::string_view fullCompactQuery) const {
  const std::array<const std::string*, 4> keys{&compactName(), &pinyin(), &wordInitials(), &camelInitials()};
  for (const auto* key : keys) {
    if (*key == fullCompactQuery) return 0;
  }
  for (const auto* key : keys) {
    if (key->starts_with(fullCompactQuery)) return 1;
  }
  return 2;
}

bool operator==(const FontItem& a, const FontItem& b) {
  return a.name() == b.name() && a.compactName() == b.compactName() && a.pinyin() == b.pinyin() &&
         a.wordInitials() == b.wordInitials() && a.camelInitials() == b.camelInitials();
}

}  // namespace serifane
