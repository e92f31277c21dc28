#include "search/serifane_engine.h"

#include <algorithm>
#include <array>

#include <unicode/utf8.h>

#include "search/recent_positions.h"
#include "search/text_folding.h"
#include "search/utf8.h"

namespace serifane {

namespace {

struct Ranked {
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

bool matches(const FontItem& item, const std::string& compactQuery, const std::vector<std::string>& tokens) {
  if (item.matchesToken(compactQuery)) return true;
  if (tokens.size() < 2) return false;
  return std::all_of(tokens.begin(), tokens.end(), [&](const std::string& token) { return item.matchesToken(token); });
}

bool rankedBefore(const Ranked& a, const Ranked& b, const std::vector<FontItem>& items) {
  if (a.tier != b.tier) return a.tier < b.tier;
  if (a.position != b.position) return a.position < b.position;
  const int names = compareCollationKeys(items[a.index].collationKey(), items[b.index].collationKey());
  if (names != 0) return names < 0;
  return a.index < b.index;
}

// Orders kept items by tier, recent position and name, keeping input order among equals.
void order(std::vector<Ranked>& kept, const std::vector<FontItem>& items) {
  const bool inNameOrder = std::is_sorted(kept.begin(), kept.end(), [&](const Ranked& a, const Ranked& b) {
    return nameOrderedBefore(items[a.index], items[b.index]);
  });
  if (!inNameOrder) {
    std::sort(kept.begin(), kept.end(), [&](const Ranked& a, const Ranked& b) { return rankedBefore(a, b, items); });
    return;
  }
  // The usual case (the list is built in name order): name order is input order, so the
  // non-recent items only need a stable split by tier and the few recent ones a small sort.
  std::array<std::vector<Ranked>, 3> byTier;
  std::vector<Ranked> recent;
  for (const auto& item : kept) {
    (item.position == RecentPositions::kNotRecent ? byTier[item.tier] : recent).push_back(item);
  }
  std::stable_sort(recent.begin(), recent.end(), [](const Ranked& a, const Ranked& b) {
    return a.tier != b.tier ? a.tier < b.tier : a.position < b.position;
  });
  kept.clear();
  auto nextRecent = recent.begin();
  for (std::uint32_t tier = 0; tier < byTier.size(); ++tier) {
    for (; nextRecent != recent.end() && nextRecent->tier == tier; ++nextRecent) kept.push_back(*nextRecent);
    kept.insert(kept.end(), byTier[tier].begin(), byTier[tier].end());
  }
}

}  // namespace

std::vector<FontItem> SerifaneEngine::filter(const std::vector<FontItem>& items, std::string_view rawQuery,
                                             const std::vector<std::string>& recent) {
  // 1. Compact the query.
  const std::string compactQuery = compactQueryString(rawQuery);
  // 2. Look up recent positions.
  const RecentPositions positions(recent);

  // 3. Keep the matching items, with their tier and recent position.
  std::vector<Ranked> kept;
  kept.reserve(compactQuery.empty() ? items.size() : items.size() / 8);
  if (compactQuery.empty()) {
    for (std::uint32_t i = 0; i < items.size(); ++i) kept.push_back({i, 0, positions.position(items[i])});
  } else {
    const auto tokens = tokensOf(rawQuery);
    for (std::uint32_t i = 0; i < items.size(); ++i) {
      const auto& item = items[i];
      if (!matches(item, compactQuery, tokens)) continue;
      kept.push_back({i, static_cast<std::uint32_t>(item.matchTier(compactQuery)), positions.position(item)});
    }
  }

  // 4. Order them.
  order(kept, items);
  std::vector<FontItem> result;
  result.reserve(kept.size());
  for (const auto& ranked : kept) result.push_back(items[ranked.index]);
  return result;
}

}  // namespace serifane
