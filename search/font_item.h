#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "search/fast_transliteration.h"
#include "search/name_collation.h"

namespace serifane {

// Ends each key where keys are stored one after the other: a byte no UTF-8 text holds, so that
// no match can reach across two keys.
inline constexpr char kKeyEnd = '\xFF';

// What one family name yields: the name and its four compact search keys, with what ranking
// needs (the canonical name for the recent list, the collation key for the name order), the
// keys other readings of its characters give and its key in the other script form. Apart from
// the name, the texts lie one after the other in storage kept with the data (shared by the items
// built together), field i ending where field i + 1 begins. A key equal to the one before it (the pinyin of a Latin name is its
// compact name) is stored once.
struct FontItemData {
  enum Field : std::size_t {
    kCompactName,
    kPinyin,
    kWordInitials,
    kCamelInitials,
    kCanonicalName,  // empty when the name is NFC itself
    kCollationKey,
    // The keys of other readings, each followed by kKeyEnd, then the key of the other script
    // form (none when the name is the same in either), which, being UTF-8, holds no kKeyEnd: a
    // field of its own would cost every name four bytes more.
    kOtherKeys,
    kFields
  };

  enum Repeat : std::uint8_t { kPinyinIsCompactName = 1, kCamelIsWordInitials = 2 };

  std::string name;
  const char* text = nullptr;
  std::array<std::uint32_t, kFields> ends{};
  std::uint8_t repeats = 0;
  std::uint64_t canonicalNameHash = 0;
  std::uint64_t collationPrefix = 0;

  std::string_view field(Field f) const {
    if (f == kPinyin && (repeats & kPinyinIsCompactName)) f = kCompactName;
    if (f == kCamelInitials && (repeats & kCamelIsWordInitials)) f = kWordInitials;
    const std::uint32_t start = f == 0 ? 0 : ends[f - 1];
    return {text + start, ends[f] - start};
  }
};

// What a name is keyed for: a menu title gets all its data; another name of a family only the
// four search keys and its canonical form, since it is never ordered nor found otherwise.
enum class KeyedName : std::uint8_t { kMenuTitle, kOtherName };

// Computes the data of a name whose transliteration base is known (see transliteration.h), with
// the syllables of its ideographs for its other readings. The texts are appended to `storage`
// and the function returns where they start there; the caller points data.text at them once the
// storage no longer moves.
std::size_t appendFontItemData(std::string_view name, std::string_view transliterationBase, const SyllableSource& syllables,
                               FontItemData& data, TextStorage& storage, KeyedName keyed = KeyedName::kMenuTitle);

// One font family as the host's font menu lists it, with its four compact search keys:
//
//   name            "思源宋体"        "PingFang SC"    "SF-Pro-Display"
//   compactName     思源宋体           pingfangsc       sfprodisplay
//   pinyin          siyuansongti       pingfangsc       sfprodisplay
//   wordInitials    syst               ps               spd
//   camelInitials   syst               pfsc             sfpd
//
// An immutable value: copies share their data. Two items are equal when all five fields are equal.
class FontItem final {
 public:
  // Computes every key from the name, transliterating it with the plain path.
  explicit FontItem(std::string_view name);
  // An item over data computed elsewhere (the list builder computes many at once).
  explicit FontItem(std::shared_ptr<const FontItemData> data) : data_(std::move(data)) {}

  const std::string& name() const { return data_->name; }
  std::string_view compactName() const { return data_->field(FontItemData::kCompactName); }
  std::string_view pinyin() const { return data_->field(FontItemData::kPinyin); }
  std::string_view wordInitials() const { return data_->field(FontItemData::kWordInitials); }
  std::string_view camelInitials() const { return data_->field(FontItemData::kCamelInitials); }

  // The keys the item gains from other common readings of its characters, beyond the four.
  std::vector<std::string> otherReadingKeys() const;
  // The same, each followed by kKeyEnd.
  std::string_view endedOtherReadingKeys() const {
    const auto others = data_->field(FontItemData::kOtherKeys);
    const auto lastEnd = others.rfind(kKeyEnd);
    return lastEnd == std::string_view::npos ? std::string_view() : others.substr(0, lastEnd + 1);
  }
  // The compact name with its characters folded across scripts (see script_variants.h), the key
  // that finds the family in its other script form: 华康俪中黑 for "華康儷中黑". Empty when the
  // folded name is the compact name itself, as for every name already in simplified characters:
  // the compact name finds those.
  std::string_view scriptVariantKey() const {
    const auto others = data_->field(FontItemData::kOtherKeys);
    return others.substr(endedOtherReadingKeys().size());
  }

  // Whether the compact token occurs in any of the four keys.
  bool matchesToken(std::string_view token) const;
  // 0 when a key equals the compact query, 1 when a key begins with it, 2 otherwise.
  int matchTier(std::string_view fullCompactQuery) const;

  // The name in NFC: what the recent list is compared with.
  std::string_view canonicalName() const {
    const auto canonical = data_->field(FontItemData::kCanonicalName);
    return canonical.empty() ? std::string_view(data_->name) : canonical;
  }
  std::uint64_t canonicalNameHash() const { return data_->canonicalNameHash; }
  std::string_view collationKey() const { return data_->field(FontItemData::kCollationKey); }
  std::uint64_t collationPrefix() const { return data_->collationPrefix; }

  friend bool operator==(const FontItem& a, const FontItem& b);

 private:
  std::shared_ptr<const FontItemData> data_;
};

// The item of a name with a known transliteration base, with storage of its own.
FontItem makeFontItem(std::string_view name, std::string_view transliterationBase, const SyllableSource& syllables);

// Whether a comes before b in the display order of names.
inline bool nameOrderedBefore(const FontItem& a, const FontItem& b) {
  return compareCollationKeys(a.collationPrefix(), a.collationKey(), b.collationPrefix(), b.collationKey()) < 0;
}

// The hash used to look family names up in the recent list; the text must be NFC.
std::uint64_t canonicalNameHash(std::string_view canonicalName);

// A name in NFC, repaired where it is not valid UTF-8; nothing when the name is that already.
std::optional<std::string> canonicalFormIfDifferent(std::string_view name);
// The same, always as a text.
std::string canonicalFamilyName(std::string_view name);

}  // namespace serifane
