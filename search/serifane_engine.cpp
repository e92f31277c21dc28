#include "search/serifane_engine.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

#include "search/query_matches.h"
#include "search/recent_positions.h"
#include "search/text_folding.h"

namespace serifane {

namespace {

// Items kept only through other readings of their characters come after all the others, after
// them those kept only through other names of their families, and last those kept only through
// the other script form of their names.
constexpr std::uint32_t kOtherReadingTier = 3;
constexpr std::uint32_t kOtherNameTier = 4;
constexpr std::uint32_t kOtherScriptTier = 5;
constexpr std::size_t kTiers = 6;
// In place of the tier of a kept item, while ranking: the item is recent and ranked apart.
constexpr std::uint8_t kRecent = kTiers;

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

}  // namespace

RankedFonts SerifaneEngine::filter(const FontList& items, std::string_view rawQuery,
                                   const std::vector<std::string>& recent) {
  const auto& index = items.index();
  // 1. Compact the query.
  const std::string compactQuery = compactQueryString(rawQuery);
  // 2. Look up recent positions.
  const RecentPositions positions(recent);

  // 3. Keep the matching items, in list order, and give each its tier; set the recent ones apart.
  std::vector<std::uint32_t> everyItem;
  std::vector<std::string> tokens;
  std::optional<QueryMatches> matches;
  if (compactQuery.empty()) {
    everyItem.resize(items.size());
    std::iota(everyItem.begin(), everyItem.end(), 0);
  } else {
    tokens = tokensOf(rawQuery);
    matches.emplace(index, compactQuery, tokens);
  }
  const auto& kept = matches ? matches->kept() : everyItem;
  auto tierOf = [&](std::uint32_t i) -> std::uint32_t {
    if (!matches) return 0;
    switch (matches->keptBy(i)) {
      case QueryMatches::kOtherReadings:
        return kOtherReadingTier;
      case QueryMatches::kOtherNames:
        return kOtherNameTier;
      case QueryMatches::kOtherScript:
        return kOtherScriptTier;
      default:
        return index.matchTier(i, compactQuery);
    }
  };
  std::vector<RecentMatch> recentMatches;
  std::array<std::size_t, kTiers> perTier{};
  std::vector<std::uint8_t> tiers(kept.size());
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const auto i = kept[k];
    const auto tier = tierOf(i);
    const auto position = positions.position(index.canonicalNameHash(i), items[i]);
    if (position != RecentPositions::kNotRecent) {
      recentMatches.push_back({i, tier, position});
      tiers[k] = kRecent;
    } else {
      tiers[k] = static_cast<std::uint8_t>(tier);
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
  std::vector<std::uint32_t> ranking(kept.size());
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
  // In the usual case the list is in name order, so walking the kept items in order fills each
  // tier in order.
  for (std::size_t k = 0; k < kept.size(); ++k) {
    if (tiers[k] != kRecent) ranking[next[tiers[k]]++] = kept[k];
  }
  if (!index.inNameOrder()) {
    for (std::uint32_t tier = 0; tier < kTiers; ++tier) {
      const auto first = ranking.begin() + static_cast<std::ptrdiff_t>(next[tier] - perTier[tier]);
      std::sort(first, first + static_cast<std::ptrdiff_t>(perTier[tier]), byNameThenInput);
    }
  }
  // 5. Tell which other name found each of the last rows: those of the last two tiers, when the
  // list has other names (in the last tier, only where a name found part of the query).
  const std::uint32_t firstTierFoundByName = index.hasOtherNames() ? kOtherNameTier : kTiers;
  std::size_t rowsTold = 0;
  for (std::uint32_t tier = firstTierFoundByName; tier < kTiers; ++tier) rowsTold += perTier[tier];
  rowsTold += static_cast<std::size_t>(std::count_if(recentMatches.begin(), recentMatches.end(),
                                                     [&](const RecentMatch& match) { return match.tier >= firstTierFoundByName; }));
  std::vector<std::uint32_t> rowsFoundBy(rowsTold);
  const auto firstFoundByName = ranking.size() - rowsFoundBy.size();
  for (std::size_t row = firstFoundByName; row < ranking.size(); ++row) {
    rowsFoundBy[row - firstFoundByName] = matches->foundBy(ranking[row]);
  }
  return RankedFonts(items, std::move(ranking), std::move(rowsFoundBy));
}

RankedFonts SerifaneEngine::filter(const std::vector<FontItem>& items, std::string_view rawQuery,
                                   const std::vector<std::string>& recent) {
  return filter(FontList(items), rawQuery, recent);
}

}  // namespace serifane
