#include "search/script_variants.h"

#include <unicode/utf8.h>

#include <algorithm>

#include "search/han_tables.h"
#include "search/utf8.h"

namespace serifane {

using namespace han_tables;

char32_t scriptFolded(char32_t c) {
  // Most ideographs of names lie in the block, where a flag beside the syllable tells whether
  // the character has a variant at all.
  if (c >= kFirstIdeograph && c <= kLastIdeograph && !(kIdeographSyllables[c - kFirstIdeograph] & kHasScriptVariant)) {
    return c;
  }
  const auto* end = kScriptVariants + kScriptVariantsCount;
  const auto* found = std::lower_bound(kScriptVariants, end, c,
                                       [](const ScriptVariant& variant, char32_t key) { return variant.character < key; });
  return found != end && found->character == c ? found->folded : c;
}

std::optional<std::string> scriptFoldedIfDifferent(std::string_view compact) {
  if (utf8::isAscii(compact)) return std::nullopt;
  const auto* bytes = reinterpret_cast<const uint8_t*>(compact.data());
  const auto length = static_cast<int32_t>(compact.size());
  std::string folded;
  bool changed = false;
  for (int32_t i = 0; i < length;) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    const char32_t to = c < 0 ? 0 : scriptFolded(static_cast<char32_t>(c));
    if (c >= 0 && to != static_cast<char32_t>(c)) {
      if (!changed) folded.assign(compact.substr(0, static_cast<std::size_t>(start)));
      changed = true;
      utf8::append(folded, to);
    } else if (changed) {
      folded.append(compact, static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
    }
  }
  if (!changed) return std::nullopt;
  return folded;
}

}  // namespace serifane
