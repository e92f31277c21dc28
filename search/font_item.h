#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "search/fast_transliteration.h"
#include "search/name_collation.h"

namespace serifane {

// What one family name yields: the name and its four compact search keys, with what ranking
// needs (the canonical name for the recent list, the collation key for the name order).
struct FontItemData {
  std::string name;
  std::string compactName;
  std::string pinyin;
  std::string wordInitials;
  std::string camelInitials;
  // The keys other common readings of its characters give (see other_readings.h), each followed
  // by kKeyEnd.
  std::string otherReadingKeys;
  // The name in NFC when that differs from the name itself; empty otherwise.
  std::string canonicalNameIfDifferent;
  std::uint64_t canonicalNameHash = 0;
  CollationKey collationKey;
};

// Ends each key where keys are stored one after the other: a byte no UTF-8 text holds, so that
// no match can reach across two keys.
inline constexpr char kKeyEnd = '\xFF';

// The data of a name whose transliteration base is already known (see transliteration.h), with
// the syllables of its ideographs for its other readings.
FontItemData makeFontItemData(std::string_view name, std::string_view transliterationBase, const SyllableSource& syllables);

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
  const std::string& compactName() const { return data_->compactName; }
  const std::string& pinyin() const { return data_->pinyin; }
  const std::string& wordInitials() const { return data_->wordInitials; }
  const std::string& camelInitials() const { return data_->camelInitials; }

  // The keys the item gains from other common readings of its characters, beyond the four.
  std::vector<std::string> otherReadingKeys() const;
  // The same, each followed by kKeyEnd.
  std::string_view endedOtherReadingKeys() const { return data_->otherReadingKeys; }

  // Whether the compact token occurs in any of the four keys.
  bool matchesToken(std::string_view token) const;
  // 0 when a key equals the compact query, 1 when a key begins with it, 2 otherwise.
  int matchTier(std::string_view fullCompactQuery) const;

  // The name in NFC: what the recent list is compared with.
  std::string_view canonicalName() const {
    return data_->canonicalNameIfDifferent.empty() ? data_->name : data_->canonicalNameIfDifferent;
  }
  std::uint64_t canonicalNameHash() const { return data_->canonicalNameHash; }
  const CollationKey& collationKey() const { return data_->collationKey; }

  friend bool operator==(const FontItem& a, const FontItem& b);

 private:
  std::shared_ptr<const FontItemData> data_;
};

// Whether a comes before b in the display order of names.
inline bool nameOrderedBefore(const FontItem& a, const FontItem& b) {
  return compareCollationKeys(a.collationKey(), b.collationKey()) < 0;
}

// The hash used to look family names up in the recent list; the text must be NFC.
std::uint64_t canonicalNameHash(std::string_view canonicalName);

// A name in NFC, repaired where it is not valid UTF-8.
std::string canonicalFamilyName(std::string_view name);

}  // namespace serifane
