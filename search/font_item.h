#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "search/name_collation.h"

namespace serifane {

// One font family as the host's font menu lists it, with its four compact search keys:
//
//   name            "思源宋体"        "PingFang SC"    "SF-Pro-Display"
//   compactName     思源宋体           pingfangsc       sfprodisplay
//   pinyin          siyuansongti       pingfangsc       sfprodisplay
//   wordInitials    syst               ps               spd
//   camelInitials   syst               pfsc             sfpd
//
// An immutable value: copies share one block of text. Two items are equal when all five fields
// are equal.
class FontItem final {
 public:
  // Computes every key from the name, transliterating it with the plain path.
  explicit FontItem(std::string_view name);
  // The keys from an already computed transliteration base (see transliteration.h).
  static FontItem fromTransliterationBase(std::string_view name, std::string_view base);

  const std::string& name() const { return data_->name; }
  const std::string& compactName() const { return data_->compactName; }
  const std::string& pinyin() const { return data_->pinyin; }
  const std::string& wordInitials() const { return data_->wordInitials; }
  const std::string& camelInitials() const { return data_->camelInitials; }

  // Whether the compact token occurs in any of the four keys.
  bool matchesToken(std::string_view token) const;
  // 0 when a key equals the compact query, 1 when a key begins with it, 2 otherwise.
  int matchTier(std::string_view fullCompactQuery) const;

  // The name in NFC: what the recent list is compared with.
  const std::string& canonicalName() const { return data_->canonicalName; }
  std::uint64_t canonicalNameHash() const { return data_->canonicalNameHash; }
  const CollationKey& collationKey() const { return data_->collationKey; }

  friend bool operator==(const FontItem& a, const FontItem& b);

 private:
  struct Data {
    std::string name;
    std::string compactName;
    std::string pinyin;
    std::string wordInitials;
    std::string camelInitials;
    // The distinct keys joined by 0xFF, a byte no UTF-8 text holds, so one search covers all four.
    std::string haystack;
    std::string canonicalName;
    std::uint64_t canonicalNameHash = 0;
    CollationKey collationKey;
  };
  explicit FontItem(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

  std::shared_ptr<const Data> data_;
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
