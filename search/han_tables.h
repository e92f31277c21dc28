#pragma once

#include <cstddef>
#include <cstdint>

// Tables computed when the program is built (see generator/): from ICU, the syllable of each
// ideograph of the CJK Unified Ideographs block; from Unihan, the readings of the characters
// that have several in common use; from both, the character each Han character folds to across
// scripts. Read them through han_syllable_table.h and script_variants.h.
namespace serifane::han_tables {

inline constexpr char32_t kFirstIdeograph = 0x4E00;
inline constexpr char32_t kLastIdeograph = 0x9FFF;
inline constexpr std::uint16_t kNoSyllable = 0x3FFF;
// Set, beside the syllable, for the ideographs that have several common readings.
inline constexpr std::uint16_t kHasReadings = 0x8000;
// Set, beside the syllable, for the ideographs that fold to another character across scripts.
inline constexpr std::uint16_t kHasScriptVariant = 0x4000;

// The ICU the syllables were computed with (see icu_stamp.h).
extern const char kIcuVersion[];
extern const std::uint64_t kIcuRulesHash;

// Syllable i is the text from kSyllableStarts[i] to kSyllableStarts[i + 1] of kSyllableText.
extern const char kSyllableText[];
extern const std::uint16_t kSyllableStarts[];
extern const std::size_t kSyllableCount;

// The syllable ICU's transform to Latin (tone marks stripped) gives each code point of the block
// alone; kNoSyllable where the code point is not a Han ideograph. Flagged kHasReadings and
// kHasScriptVariant.
extern const std::uint16_t kIdeographSyllables[kLastIdeograph - kFirstIdeograph + 1];

// The characters with several common readings, in code point order: readings first to
// first + count - 1 of kReadingSyllables, as typed (toneless, ü written v), ICU's among them or not.
struct Readings {
  char32_t ideograph;
  std::uint16_t first;
  std::uint16_t count;
};
extern const Readings kReadings[];
extern const std::size_t kReadingsCount;
extern const std::uint16_t kReadingSyllables[];

// The Han characters written otherwise in the other script, in code point order, each with the
// character it folds to (華 to 华, 後 to 后, 乾 and 幹 to 干); characters that fold to
// themselves are not listed.
struct ScriptVariant {
  char32_t character;
  char32_t folded;
};
extern const ScriptVariant kScriptVariants[];
extern const std::size_t kScriptVariantsCount;

}  // namespace serifane::han_tables
