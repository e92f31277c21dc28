#include "search/font_item.h"

#include <unicode/normalizer2.h>

#include <functional>

#include "search/initials.h"
#include "search/other_readings.h"
#include "search/script_variants.h"
#include "search/text_folding.h"
#include "search/transliteration.h"
#include "search/utf8.h"

namespace serifane {

namespace {

// An item built on its own: its data and the storage of its texts.
struct OwnedItem {
  FontItemData data;
  TextStorage storage;
};

std::shared_ptr<const FontItemData> ownedData(std::string_view name, std::string_view base, const SyllableSource& syllables) {
  auto owned = std::make_shared<OwnedItem>();
  const auto start = appendFontItemData(name, base, syllables, owned->data, owned->storage);
  owned->storage.shrinkToFit();
  owned->data.text = owned->storage.data() + start;
  return {owned, &owned->data};
}

std::shared_ptr<const FontItemData> dataOf(std::string_view name) {
  const auto base = transliterationBase(name);
  if (!hasOtherReadings(name)) return ownedData(name, base, {});
  // Other readings need the syllable of each ideograph, to find it in the base.
  const auto* table = HanSyllableTable::builtIn();
  HanSyllables learned;
  for (char32_t ideograph : SyllableSource{table, nullptr}.missingIn(name)) learned.emplace(ideograph, syllableOf(ideograph));
  return ownedData(name, base, SyllableSource{table, &learned});
}

}  // namespace

std::optional<std::string> canonicalFormIfDifferent(std::string_view name) {
  if (utf8::isAsciiOrUnifiedIdeographs(name)) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const auto* nfc = icu::Normalizer2::getNFCInstance(status);
  // Names are nearly always NFC already; that is checked on the UTF-8 bytes themselves.
  if (U_SUCCESS(status) && utf8::isValid(name) &&
      nfc->isNormalizedUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status) && U_SUCCESS(status)) {
    return std::nullopt;
  }
  status = U_ZERO_ERROR;
  const auto unicode = utf8::toUnicode(name);
  if (nfc == nullptr) return utf8::fromUnicode(unicode);
  auto canonical = utf8::fromUnicode(nfc->normalize(unicode, status));
  if (canonical == name) return std::nullopt;
  return canonical;
}

std::string canonicalFamilyName(std::string_view name) {
  auto canonical = canonicalFormIfDifferent(name);
  return canonical ? std::move(*canonical) : std::string(name);
}

std::uint64_t canonicalNameHash(std::string_view canonicalName) { return std::hash<std::string_view>{}(canonicalName); }

std::size_t appendFontItemData(std::string_view name, std::string_view transliterationBase, const SyllableSource& syllables,
                               FontItemData& data, TextStorage& storage, KeyedName keyed) {
  const auto start = storage.size();
  auto end = [&](FontItemData::Field field) { data.ends[field] = static_cast<std::uint32_t>(storage.size() - start); };
  data.name = std::string(name);
  appendCompactQueryString(name, storage);
  end(FontItemData::kCompactName);
  const auto compactEnd = storage.size();
  appendCompactQueryString(transliterationBase, storage);
  if (storage.view().substr(compactEnd) == storage.view().substr(start, compactEnd - start)) {
    data.repeats |= FontItemData::kPinyinIsCompactName;
    storage.truncate(compactEnd);
  }
  end(FontItemData::kPinyin);
  const auto initials = extractInitials(transliterationBase);
  storage.append(initials.wordInitials);
  end(FontItemData::kWordInitials);
  if (initials.camelInitials == initials.wordInitials) {
    data.repeats |= FontItemData::kCamelIsWordInitials;
  } else {
    storage.append(initials.camelInitials);
  }
  end(FontItemData::kCamelInitials);
  const auto canonical = canonicalFormIfDifferent(name);
  if (canonical) storage.append(*canonical);
  end(FontItemData::kCanonicalName);
  data.canonicalNameHash = canonicalNameHash(canonical ? std::string_view(*canonical) : name);
  if (keyed == KeyedName::kOtherName) {
    end(FontItemData::kCollationKey);
    end(FontItemData::kOtherKeys);
    data.text = storage.data() + start;
    return start;
  }
  data.collationPrefix = appendCollationKey(name, storage);
  end(FontItemData::kCollationKey);
  // Views of the storage, which does not change until the other keys are computed.
  data.text = storage.data() + start;
  const auto key = [&](FontItemData::Field field) { return data.field(field); };
  for (const auto& other : otherReadingKeys(name, transliterationBase, syllables,
                                            {key(FontItemData::kCompactName), key(FontItemData::kPinyin),
                                             key(FontItemData::kWordInitials), key(FontItemData::kCamelInitials)})) {
    storage.append(other);
    storage.push_back(kKeyEnd);
  }
  const auto compactName = storage.view().substr(start, data.ends[FontItemData::kCompactName]);
  if (const auto folded = scriptFoldedIfDifferent(compactName)) storage.append(*folded);
  end(FontItemData::kOtherKeys);
  return start;
}

FontItem::FontItem(std::string_view name) : data_(dataOf(name)) {}

FontItem makeFontItem(std::string_view name, std::string_view transliterationBase, const SyllableSource& syllables) {
  return FontItem(ownedData(name, transliterationBase, syllables));
}

std::vector<std::string> FontItem::otherReadingKeys() const {
  std::vector<std::string> keys;
  const auto all = endedOtherReadingKeys();
  for (std::size_t start = 0; start < all.size();) {
    const auto end = all.find(kKeyEnd, start);
    keys.emplace_back(all.substr(start, end - start));
    start = end + 1;
  }
  return keys;
}

bool FontItem::matchesToken(std::string_view token) const {
  for (const auto key : {compactName(), pinyin(), wordInitials(), camelInitials()}) {
    if (key.find(token) != std::string_view::npos) return true;
  }
  return false;
}

int FontItem::matchTier(std::string_view fullCompactQuery) const {
  const std::array<std::string_view, 4> keys{compactName(), pinyin(), wordInitials(), camelInitials()};
  for (const auto key : keys) {
    if (key == fullCompactQuery) return 0;
  }
  for (const auto key : keys) {
    if (key.starts_with(fullCompactQuery)) return 1;
  }
  return 2;
}

bool operator==(const FontItem& a, const FontItem& b) {
  return a.name() == b.name() && a.compactName() == b.compactName() && a.pinyin() == b.pinyin() &&
         a.wordInitials() == b.wordInitials() && a.camelInitials() == b.camelInitials();
}

}  // namespace serifane
