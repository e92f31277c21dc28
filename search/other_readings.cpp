#include "search/other_readings.h"

#include <unicode/utf8.h>

#include <algorithm>

#include "search/han_syllable_table.h"
#include "search/initials.h"
#include "search/text_folding.h"

namespace serifane {

namespace {

// More combinations than this, and each character is read otherwise on its own instead.
constexpr std::size_t kMaxCombinations = 8;

constexpr bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Where one ideograph's syllable stands in the base, and how else it can be read.
struct Slot {
  std::size_t start;
  std::size_t end;
  std::vector<std::string_view> others;
};

// Where the syllable starts in the base, from `from` on. A syllable always starts a word (ICU
// spaces it from a letter before it), though letters of another script may follow it at once.
std::size_t findSyllable(std::string_view base, std::string_view syllable, std::size_t from) {
  for (auto at = base.find(syllable, from); at != std::string_view::npos; at = base.find(syllable, at + 1)) {
    if (at == 0 || !isAsciiLetter(base[at - 1])) return at;
  }
  return std::string_view::npos;
}

template <typename Visit>
void forEachScalar(std::string_view text, Visit visit) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c >= 0) visit(static_cast<char32_t>(c));
  }
}

std::vector<Slot> slotsOf(std::string_view name, std::string_view base, const SyllableSource& syllables) {
  std::vector<Slot> slots;
  std::size_t from = 0;
  forEachScalar(name, [&](char32_t c) {
    if (c < 0x80 || !syllables.isHanIdeograph(c)) return;
    const auto syllable = syllables.of(c);
    if (!syllable || syllable->empty()) return;
    const auto readings = commonReadingsOf(c);
    // Found by its own syllable, or, where ICU read it by its neighbour (藏文), by another reading.
    std::string_view read = *syllable;
    auto at = findSyllable(base, read, from);
    for (std::size_t i = 0; at == std::string_view::npos && i < readings.size(); ++i) {
      read = readingText(readings[i]);
      at = findSyllable(base, read, from);
    }
    if (at == std::string_view::npos) return;
    from = at + read.size();
    Slot slot{at, from, {}};
    for (const auto reading : readings) {
      if (const auto text = readingText(reading); text != read) slot.others.push_back(text);
    }
    if (!slot.others.empty()) slots.push_back(std::move(slot));
  });
  return slots;
}

// The base with each slot read as `choice` says: 0 for its own syllable, i for its other reading i - 1.
std::string readAs(std::string_view base, const std::vector<Slot>& slots, const std::vector<std::size_t>& choice) {
  std::string out;
  std::size_t copied = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (choice[i] == 0) continue;
    out.append(base, copied, slots[i].start - copied);
    out.append(slots[i].others[choice[i] - 1]);
    copied = slots[i].end;
  }
  out.append(base, copied);
  return out;
}

// Every choice but the one of the base itself, in counting order; or, when they are too many,
// those with one slot read otherwise.
std::vector<std::vector<std::size_t>> choicesFor(const std::vector<Slot>& slots) {
  std::size_t combinations = 1;
  for (const auto& slot : slots) combinations = std::min(combinations * (slot.others.size() + 1), kMaxCombinations + 2);
  std::vector<std::vector<std::size_t>> choices;
  std::vector<std::size_t> choice(slots.size(), 0);
  if (combinations - 1 <= kMaxCombinations) {
    for (;;) {
      std::size_t i = 0;
      while (i < slots.size() && ++choice[i] > slots[i].others.size()) choice[i++] = 0;
      if (i == slots.size()) return choices;
      choices.push_back(choice);
    }
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    for (std::size_t other = 1; other <= slots[i].others.size(); ++other) {
      choices.emplace_back(slots.size(), 0);
      choices.back()[i] = other;
    }
  }
  return choices;
}

}  // namespace

bool hasOtherReadings(std::string_view name) {
  bool found = false;
  forEachScalar(name, [&](char32_t c) { found = found || (c >= 0x80 && !commonReadingsOf(c).empty()); });
  return found;
}

std::vector<std::string> otherReadingKeys(std::string_view name, std::string_view base, const SyllableSource& syllables,
                                          std::initializer_list<std::string_view> own) {
  std::vector<std::string> keys;
  if (!hasOtherReadings(name)) return keys;
  const auto slots = slotsOf(name, base, syllables);
  if (slots.empty()) return keys;
  auto add = [&](std::string key) {
    if (key.empty() || std::find(own.begin(), own.end(), key) != own.end()) return;
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
  };
  for (const auto& choice : choicesFor(slots)) {
    const auto read = readAs(base, slots, choice);
    add(compactQueryString(read));
    auto initials = extractInitials(read);
    add(std::move(initials.wordInitials));
    add(std::move(initials.camelInitials));
  }
  return keys;
}

}  // namespace serifane
