#include "search/serifane_engine.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <array>

#include "search/recent_positions.h"
#include "search/text_folding.h"

namespace serifane {

namespace {

// Items kept only through other readings of their characters come after all the others, and
// after them those kept only through other names of their families.
constexpr std::uint32_t kOtherReadingTier = 3;
constexpr std::uint32_t kOtherNameTier = 4;
constexpr std::size_t kTiers = 5;

// What the scan leaves per item: not kept, kept with its tier, or kept and recent.
enum Mark : std::uint8_t {
  kDropped = 0,
  kTier0 = 1,
  kTier1 = 2,
  kTier2 = 3,
  kOtherReading = 4,
  kOtherName = 5,
  kRecent = 6
};
static_assert(kOtherReading == kTier0 + kOtherReadingTier && kOtherName == kTier0 + kOtherNameTier);

struct RecentMatch {
  std::uint32_t index;
  std::uint32_t tier;
  std::uint32_t position;
};

// The pieces of the typed text between whitespace, each compacted, empty ones dropped.
std::vector<std::string> tokensOf(std::string_view rawQuery) {
  const std::string text = normalized(rawQuery);
  std::vector<std::string> tokens;
  std::string piece;
  auto flush = [&] {
    if (auto token = compactQueryString(piece); !token.empty()) tokens.push_back(std::move(token));
    piece.clear();
  };
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT_UNSAFE(bytes, i, c);
    if (isSearchWhitespace(static_cast<char32_t>(c))) {
      flush();
    } else {
      piece.append(text, static_cast<size_t>(start), static_cast<size_t>(i - start));
    }
  }
  flush();
  return tokens;
}

// Marks with kTier2 (refined later) the items whose keys contain the compact query, or every one
// of two or more tokens; the others stay kDropped.
void markMatches(const FontIndex& index, const std::string& compactQuery, const std::vector<std::string>& tokens,
                 std::vector<std::uint8_t>& marks) {
  if (tokens.size() < 2) {
    index.forEachItemContaining(compactQuery, [&](std::size_t item) { marks[item] = kTier2; });
    return;
  }
  // Scan for the most selective token and check the others on the few items it leaves. An item
  // holding the compact query holds every token too, so it is among them, unless compacting the
  // whole text joined two tokens into something new (Hangul jamo compose across a space): only
  // then does the compact query need a scan of its own.
  const auto selective = std::min_element(tokens.begin(), tokens.end(), [&](const auto& a, const auto& b) {
    return index.rarity(a) < index.rarity(b);
  });
  std::string joined;
  for (const auto& token : tokens) joined += token;
  const bool queryIsTokens = joined == compactQuery;
  index.forEachItemContaining(*selective, [&](std::size_t item) {
    const bool all = std::all_of(tokens.begin(), tokens.end(), [&](const std::string& token) {
      return &token == &*selective || index.itemContains(item, token);
    });
    if (all) marks[item] = kTier2;
  });
  if (!queryIsTokens) index.forEachItemContaining(compactQuery, [&](std::size_t item) { marks[item] = kTier2; });
}

// Marks with kOtherReading the items not kept yet that the keys of other readings keep: one of them
// contains the compact query, or, for two or more tokens, every token is in one of the item's
// keys or of those.
void markOtherReadings(const FontIndex& index, const std::string& compactQuery, const std::vector<std::string>& tokens,
                       std::vector<std::uint8_t>& marks) {
  if (!index.hasOtherReadings()) return;
  index.forEachItemReadingContaining(compactQuery, [&](std::size_t item) {
    if (marks[item] == kDropped) marks[item] = kOtherReading;
  });
  if (tokens.size() < 2) return;
  // An item that is not kept has a token in no key of its own, so in one of the others.
  for (const auto& token : tokens) {
    index.forEachItemReadingContaining(token, [&](std::size_t item) {
      if (marks[item] != kDropped) return;
      const bool all = std::all_of(tokens.begin(), tokens.end(), [&](const std::string& each) {
        return index.itemContains(item, each) || index.readingsContain(item, each);
      });
      if (all) marks[item] = kOtherReading;
    });
  }
}

// Marks with kOtherName the items not kept yet that the keys of their other names keep, as the
// other readings do, and notes in `foundBy` the name that found each: the first with the compact
// query in its keys, or else the first with a token that neither the item's own keys nor those of
// its other readings hold.
void markOtherNames(const FontIndex& index, const std::string& compactQuery, const std::vector<std::string>& tokens,
                    std::vector<std::uint8_t>& marks, std::vector<std::uint32_t>& foundBy) {
  if (!index.hasOtherNames()) return;
  index.forEachOtherNameContaining(compactQuery, [&](std::size_t item, std::size_t name) {
    if (marks[item] != kDropped) return;
    marks[item] = kOtherName;
    foundBy[item] = static_cast<std::uint32_t>(name);
  });
  if (tokens.size() < 2) return;
  auto ownKeysContain = [&](std::size_t item, const std::string& token) {
    return index.itemContains(item, token) || index.readingsContain(item, token);
  };
  for (const auto& token : tokens) {
    index.forEachOtherNameContaining(token, [&](std::size_t item, std::size_t) {
      if (marks[item] != kDropped) return;
      const bool all = std::all_of(tokens.begin(), tokens.end(), [&](const std::string& each) {
        return ownKeysContain(item, each) || index.otherNameContaining(item, each) != FontIndex::kNoName;
      });
      if (!all) return;
      marks[item] = kOtherName;
      auto first = FontIndex::kNoName;
      for (const auto& each : tokens) {
        if (!ownKeysContain(item, each)) first = std::min(first, index.otherNameContaining(item, each));
      }
      foundBy[item] = first;
    });
  }
}

}  // namespace

RankedFonts SerifaneEngine::filter(const FontList& items, std::string_view rawQuery,
                                   const std::vector<std::string>& recent) {
  const auto& index = items.index();
  // 1. Compact the query.
  const std::string compactQuery = compactQueryString(rawQuery);
  // 2. Look up recent positions.
  const RecentPositions positions(recent);

  // 3. Keep the matching items and give each its tier; set the recent ones apart.
  std::vector<std::uint8_t> marks(items.size(), compactQuery.empty() ? kTier0 : kDropped);
  // For the items kept through other names, the name that found each.
  std::vector<std::uint32_t> foundBy(index.hasOtherNames() ? items.size() : 0);
  if (!compactQuery.empty()) {
    const auto tokens = tokensOf(rawQuery);
    markMatches(index, compactQuery, tokens, marks);
    markOtherReadings(index, compactQuery, tokens, marks);
    markOtherNames(index, compactQuery, tokens, marks, foundBy);
  }
  std::vector<RecentMatch> recentMatches;
  std::array<std::size_t, kTiers> perTier{};
  for (std::uint32_t i = 0; i < marks.size(); ++i) {
    if (marks[i] == kDropped) continue;
    const std::uint32_t tier = compactQuery.empty()        ? 0
                               : marks[i] >= kOtherReading ? marks[i] - kTier0
                                                           : index.matchTier(i, compactQuery);
    const auto position = positions.position(index.canonicalNameHash(i), items[i]);
    if (position != RecentPositions::kNotRecent) {
      recentMatches.push_back({i, tier, position});
      marks[i] = kRecent;
    } else {
      marks[i] = static_cast<std::uint8_t>(kTier0 + tier);
      ++perTier[tier];
    }
  }

  // 4. Order: tier, then recent position, then name; equal items keep their input order.
  auto byNameThenInput = [&](std::uint32_t a, std::uint32_t b) {
    const auto rankA = index.nameRank(a), rankB = index.nameRank(b);
    return rankA != rankB ? rankA < rankB : a < b;
  };
  std::stable_sort(recentMatches.begin(), recentMatches.end(), [&](const RecentMatch& a, const RecentMatch& b) {
    if (a.tier != b.tier) return a.tier < b.tier;
    if (a.position != b.position) return a.position < b.position;
    return byNameThenInput(a.index, b.index);
  });
  std::size_t kept = recentMatches.size();
  for (const auto count : perTier) kept += count;
  std::vector<std::uint32_t> ranking(kept);
  // Where each tier's recent items and then its other items go.
  std::array<std::size_t, kTiers> next{};
  auto recentMatch = recentMatches.begin();
  std::size_t filled = 0;
  for (std::uint32_t tier = 0; tier < kTiers; ++tier) {
    for (; recentMatch != recentMatches.end() && recentMatch->tier == tier; ++recentMatch) {
      ranking[filled++] = recentMatch->index;
    }
    next[tier] = filled;
    filled += perTier[tier];
  }
  // In the usual case the list is in name order, so walking it in order fills each tier in order.
  for (std::uint32_t i = 0; i < marks.size(); ++i) {
    if (marks[i] >= kTier0 && marks[i] <= kOtherName) ranking[next[marks[i] - kTier0]++] = i;
  }
  if (!index.inNameOrder()) {
    for (std::uint32_t tier = 0; tier < kTiers; ++tier) {
      const auto first = ranking.begin() + static_cast<std::ptrdiff_t>(next[tier] - perTier[tier]);
      std::sort(first, first + static_cast<std::ptrdiff_t>(perTier[tier]), byNameThenInput);
    }
  }
  // 5. Tell which other name found each of the last rows, those of the last tier.
  const auto recentFoundByName = std::count_if(recentMatches.begin(), recentMatches.end(),
                                               [](const RecentMatch& match) { return match.tier == kOtherNameTier; });
  std::vector<std::uint32_t> rowsFoundBy(static_cast<std::size_t>(recentFoundByName) + perTier[kOtherNameTier]);
  const auto firstFoundByName = ranking.size() - rowsFoundBy.size();
  for (std::size_t row = firstFoundByName; row < ranking.size(); ++row) {
    rowsFoundBy[row - firstFoundByName] = foundBy[ranking[row]];
  }
  return RankedFonts(items, std::move(ranking), std::move(rowsFoundBy));
}

RankedFonts SerifaneEngine::filter(const std::vector<FontItem>& items, std::string_view rawQuery,
                                   const std::vector<std::string>& recent) {
  return filter(FontList(items), rawQuery, recent);
}

}  // namespace serifane
