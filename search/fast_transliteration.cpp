#include "search/fast_transliteration.h"

#include <unicode/utf8.h>

#include <vector>

#include "search/transliteration.h"
#include "search/utf8.h"

namespace serifane {

namespace {

// These start pronunciations that depend on the next character (藏文, 重庆, 沈阳, 秘鲁), so names
// holding them take the plain path.
constexpr bool readsByNextCharacter(char32_t c) { return c == U'藏' || c == U'重' || c == U'沈' || c == U'秘'; }

constexpr bool isAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Punctuation that the transform to Latin spaces out near ideographs (a full stop or closing
// bracket before one, an opening bracket after a letter), also across spaces and digits. A name
// with ideographs and any of these takes the plain path rather than a copy of those rules.
constexpr bool isSpacedPunctuation(char32_t c) {
  return c == '.' || c == ',' || c == ':' || c == ';' || c == '?' || c == '!' || c == '(' || c == ')' ||
         c == '[' || c == ']' || c == '{' || c == '}';
}

// Calls visit(c) for the scalars of a name, one after the other, and tells whether the fast path
// takes on the name: only ASCII and fast ideographs, and no spaced punctuation together with an
// ideograph. Visiting stops where the name turns out to need the plain path.
template <typename Visit>
bool forEachFastScalar(std::string_view name, const SyllableSource& known, Visit visit) {
  bool ideograph = false;
  bool spacedPunctuation = false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
  const auto length = static_cast<int32_t>(name.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0 || (c >= 0x80 && !FastTransliteration::takesFastPath(static_cast<char32_t>(c), known))) return false;
    ideograph = ideograph || c >= 0x80;
    spacedPunctuation = spacedPunctuation || isSpacedPunctuation(static_cast<char32_t>(c));
    if (ideograph && spacedPunctuation) return false;
    visit(static_cast<char32_t>(c));
  }
  return true;
}

// The ideograph that stands in for the others on the plain path: ICU reads it "á" (U+00E1) at its
// sixth Han rule, after those of the four ideographs read by the next character and the ā of 阿.
constexpr char16_t kStandIn = u'嗄';
constexpr char16_t kStandInMark = u'\u00E1';

// Ideographs ICU reads by the one before them (藏文 is zang wen): they keep their place.
bool followsReadingByNextCharacter(const icu::UnicodeString& text, int32_t at) {
  return (at >= 1 && readsByNextCharacter(text.charAt(at - 1))) ||
         (at >= 2 && text.charAt(at - 1) == u' ' && readsByNextCharacter(text.charAt(at - 2)));
}

}  // namespace

std::optional<std::string_view> SyllableSource::of(char32_t ideograph) const {
  if (table != nullptr) {
    if (auto syllable = table->syllableOf(ideograph)) return syllable;
  }
  if (learned != nullptr) {
    if (const auto found = learned->find(ideograph); found != learned->end()) return found->second;
  }
  return std::nullopt;
}

bool SyllableSource::isHanIdeograph(char32_t c) const {
  // The table knows its block, computed with this very ICU; elsewhere ICU's properties decide.
  if (table != nullptr && HanSyllableTable::covers(c)) {
    return table->syllableOf(c).has_value();
  }
  return serifane::isHanIdeograph(c);
}

std::u32string SyllableSource::missingIn(std::string_view name) const {
  std::u32string missing;
  const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
  const auto length = static_cast<int32_t>(name.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c >= 0x80 && isHanIdeograph(static_cast<char32_t>(c)) && !of(static_cast<char32_t>(c))) {
      missing.push_back(static_cast<char32_t>(c));
    }
  }
  return missing;
}

bool FastTransliteration::takesFastPath(char32_t c, const SyllableSource& known) {
  return !readsByNextCharacter(c) && known.isHanIdeograph(c);
}

std::optional<std::u32string> FastTransliteration::missingSyllables(std::string_view name, const SyllableSource& known) {
  std::u32string missing;
  const bool fast = forEachFastScalar(name, known, [&](char32_t c) {
    if (c >= 0x80 && !known.of(c)) missing.push_back(c);
  });
  if (!fast) return std::nullopt;
  return missing;
}

std::optional<std::string> FastTransliteration::base(std::string_view name, const SyllableSource& known) {
  std::string out;
  out.reserve(name.size() * 2);
  char32_t previous = 0;
  bool complete = true;
  const bool fast = forEachFastScalar(name, known, [&](char32_t c) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      const auto syllable = known.of(c);
      complete = complete && syllable.has_value();
      if (previous >= 0x80 || isAsciiLetter(previous)) out.push_back(' ');
      if (syllable) out += *syllable;
    }
    previous = c;
  });
  if (!fast || !complete) return std::nullopt;
  return out;
}

std::optional<std::string> FastTransliteration::markedBase(std::string_view name, const SyllableSource& known) {
  // 1. One stand-in for each run of ideographs of known syllables and of spaces between them,
  // with the text the run reads as: the syllables, spaced as ICU spaces them (ideographs next to
  // each other apart by one space, spaces kept). Within a run ICU would do no more than that, and
  // every space it reads costs it as much as an ideograph.
  const auto original = utf8::toUnicode(name);
  icu::UnicodeString text;
  std::vector<std::string> runs;
  bool inRun = false;
  int32_t spaces = 0;
  auto endRun = [&] {
    if (spaces > 0) text.append(icu::UnicodeString(spaces, u' ', spaces));
    inRun = false;
    spaces = 0;
  };
  for (int32_t i = 0; i < original.length();) {
    const UChar32 c = original.char32At(i);
    const auto syllable = c >= 0x80 && takesFastPath(static_cast<char32_t>(c), known) &&
                                  !followsReadingByNextCharacter(original, i)
                              ? known.of(static_cast<char32_t>(c))
                              : std::nullopt;
    i += U16_LENGTH(c);
    if (syllable) {
      if (!inRun) {
        text.append(kStandIn);
        runs.emplace_back();
      } else {
        runs.back().append(spaces > 0 ? std::string(static_cast<std::size_t>(spaces), ' ') : std::string(" "));
      }
      runs.back() += *syllable;
      inRun = true;
      spaces = 0;
    } else if (c == u' ' && inRun) {
      ++spaces;
    } else {
      endRun();
      text.append(c);
    }
  }
  endRun();
  if (runs.empty() || original.indexOf(kStandInMark) >= 0 || !transformToLatin(text)) return std::nullopt;
  // 2. The runs' texts where the stand-ins left their marks, one for one.
  icu::UnicodeString read;
  std::size_t next = 0;
  for (int32_t i = 0; i < text.length(); ++i) {
    if (text.charAt(i) != kStandInMark) {
      read.append(text.charAt(i));
    } else if (next < runs.size()) {
      read.append(icu::UnicodeString::fromUTF8(icu::StringPiece(runs[next].data(), static_cast<int32_t>(runs[next].size()))));
      ++next;
    } else {
      return std::nullopt;
    }
  }
  if (next != runs.size() || !stripDiacritics(read)) return std::nullopt;
  return utf8::fromUnicode(read);
}

}  // namespace serifane
