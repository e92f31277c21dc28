#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "search/font_index.h"

namespace serifane {

// Which items of a list a non-empty query keeps, and through which of their keys: their own four,
// the keys of other readings of their characters, the keys of the other names of their
// families, or their names in the other script form (see serifane_engine.h). An item is kept
// when one key holds the compact query, or, for two or more tokens, when every token is in some
// key; it is kept by the best class of keys that does so on its own, own keys before other
// readings before other names before the other script form.
//
// In the other script form, a needle is looked for folded (see script_variants.h): in the
// folded keys of the items whose names change when folded, and, where folding changes the needle
// itself, in every item's own keys. A needle of ASCII alone is never looked for so: a folded key
// holds it only where the key it was folded from does.
//
// Keys and tokens are compact and NFC. What each class costs is paid only where it can matter:
// the keys of other readings, names and script forms are scanned for the query, or for the most
// selective token alone, and every other token is checked only on the few items that scan leaves.
class QueryMatches final {
 public:
  enum KeptBy : std::uint8_t { kNotKept = 0, kOwnKeys, kOtherReadings, kOtherNames, kOtherScript };

  // The query and its tokens are kept by reference: they outlive the matches.
  QueryMatches(const FontIndex& index, const std::string& compactQuery, const std::vector<std::string>& tokens);

  // The kept items, in list order.
  const std::vector<std::uint32_t>& kept() const { return kept_; }
  KeptBy keptBy(std::size_t item) const { return static_cast<KeptBy>(keptBy_[item]); }
  // For an item kept through other names, the name that found it (an index into
  // ListedOtherNames::names): the first that holds the compact query, or else the first that
  // holds a token neither its own keys nor those of its other readings hold. For an item kept
  // through the other script form, the first that holds a token that form does not hold either;
  // FontIndex::kNoName when no name had a part in it.
  std::uint32_t foundBy(std::size_t item) const;

 private:
  // A needle as the other script form is searched for it: folded, and whether folding changed it.
  struct Folded {
    std::string text;
    bool changed = false;
  };
  std::optional<Folded> foldedForOtherScript(const std::string& needle) const;

  void keep(std::size_t item, KeptBy by);
  void keepByQuery();
  void keepByTokens();
  // Visits the items the other script form of their names keeps for the folded needle.
  template <typename Visit, typename Wanted>
  void forEachItemInOtherScript(const Folded& needle, Visit visit, Wanted wanted) const;
  bool holdsInOtherScript(std::size_t item, const std::optional<Folded>& needle) const;
  // The best class of keys through which the item holds every token; kNotKept when it does not.
  KeptBy holdsEveryToken(std::size_t item) const;
  void putKeptInOrder();

  const FontIndex& index_;
  const std::string& compactQuery_;
  const std::vector<std::string>& tokens_;
  // The query and each token as the other script form is searched for them; nothing for those
  // it cannot find, and for all when the index does not look there.
  std::optional<Folded> foldedQuery_;
  std::vector<std::optional<Folded>> foldedTokens_;
  std::vector<std::uint8_t> keptBy_;
  std::vector<std::uint32_t> kept_;
  // Where kept_ stops ascending: each scan keeps items in list order, one after the other.
  std::vector<std::size_t> ascendingFrom_;
};

}  // namespace serifane
