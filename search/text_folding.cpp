#include "search/text_folding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "search/utf8.h"

namespace serifane {

namespace {

constexpr bool isAsciiWhitespace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Full-width forms become their ordinary forms and half-width ones their ordinary (full) forms:
// exactly the characters whose compatibility decomposition is tagged <wide> or <narrow>.
icu::UnicodeString widthFolded(const icu::UnicodeString& text, const icu::Normalizer2& nfkd) {
  icu::UnicodeString out;
  for (int32_t i = 0; i < text.length();) {
    const UChar32 c = text.char32At(i);
    i += U16_LENGTH(c);
    const auto type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
    icu::UnicodeString decomposition;
    if ((type == U_DT_WIDE || type == U_DT_NARROW) && nfkd.getDecomposition(c, decomposition)) {
      out.append(decomposition);
    } else {
      out.append(c);
    }
  }
  return out;
}

// Case folded, diacritics (non-spacing marks) removed, recomposed.
icu::UnicodeString caseAndDiacriticsFolded(icu::UnicodeString text) {
  UErrorCode status = U_ZERO_ERROR;
  const auto* nfd = icu::Normalizer2::getNFDInstance(status);
  const auto* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return text;
  text.foldCase(U_FOLD_CASE_DEFAULT);
  const icu::UnicodeString decomposed = nfd->normalize(text, status);
  icu::UnicodeString stripped;
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    i += U16_LENGTH(c);
    if (u_charType(c) != U_NON_SPACING_MARK) stripped.append(c);
  }
  return nfc->normalize(stripped, status);
}

std::string trimmed(std::string_view text) {
  // Walk scalar by scalar from both ends; the text is valid UTF-8 here.
  const auto bytes = reinterpret_cast<const uint8_t*>(text.data());
  auto length = static_cast<int32_t>(text.size());
  int32_t start = 0;
  while (start < length) {
    int32_t next = start;
    UChar32 c;
    U8_NEXT_UNSAFE(bytes, next, c);
    if (!isSearchWhitespace(static_cast<char32_t>(c))) break;
    start = next;
  }
  int32_t end = length;
  while (end > start) {
    int32_t previous = end;
    UChar32 c;
    U8_PREV_UNSAFE(bytes, previous, c);
    if (!isSearchWhitespace(static_cast<char32_t>(c))) break;
    end = previous;
  }
  return std::string(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

// ASCII folded and trimmed; other bytes, of characters that fold to themselves, are kept.
std::string normalizedAscii(std::string_view text) {
  size_t start = 0;
  size_t end = text.size();
  while (start < end && isAsciiWhitespace(text[start])) ++start;
  while (end > start && isAsciiWhitespace(text[end - 1])) --end;
  std::string out(text.substr(start, end - start));
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

bool isSearchWhitespace(char32_t c) {
  if (c == U' ' || (c >= U'\t' && c <= U'\r') || c == U'\u0085') return true;
  if (c < 0xA0) return false;
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

std::string normalized(std::string_view text) {
  if (utf8::isAsciiOrUnifiedIdeographs(text)) return normalizedAscii(text);
  UErrorCode status = U_ZERO_ERROR;
  const auto* nfkd = icu::Normalizer2::getNFKDInstance(status);
  if (U_FAILURE(status)) return trimmed(utf8::repaired(text));
  const auto folded = caseAndDiacriticsFolded(widthFolded(utf8::toUnicode(text), *nfkd));
  return trimmed(utf8::fromUnicode(folded));
}

void appendCompactQueryString(std::string_view text, TextStorage& out) {
  if (!utf8::isAsciiOrUnifiedIdeographs(text)) {
    out.append(compactQueryString(text));
    return;
  }
  out.reserve(out.size() + text.size());
  for (char c : text) {
    if (isAsciiWhitespace(c) || isWordPunctuation(static_cast<char32_t>(c))) continue;
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
}

std::string compactQueryString(std::string_view text) {
  std::string out;
  // Byte by byte where only ASCII folds and dropping a separator cannot bring together characters
  // that compose; dropping every whitespace trims too.
  if (utf8::isAsciiOrUnifiedIdeographs(text)) {
    out.reserve(text.size());
    for (char c : text) {
      if (isAsciiWhitespace(c) || isWordPunctuation(static_cast<char32_t>(c))) continue;
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
  }
  const std::string folded = normalized(text);
  out.reserve(folded.size());
  const auto bytes = reinterpret_cast<const uint8_t*>(folded.data());
  const auto length = static_cast<int32_t>(folded.size());
  for (int32_t i = 0; i < length;) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT_UNSAFE(bytes, i, c);
    const auto scalar = static_cast<char32_t>(c);
    if (!isSearchWhitespace(scalar) && !isWordPunctuation(scalar)) {
      out.append(folded, static_cast<size_t>(start), static_cast<size_t>(i - start));
    }
  }
  // Dropping a separator can bring together characters that compose (Hangul jamo, for one).
  UErrorCode status = U_ZERO_ERROR;
  const auto* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return out;
  const auto unicode = utf8::toUnicode(out);
  if (nfc->isNormalized(unicode, status)) return out;
  return utf8::fromUnicode(nfc->normalize(unicode, status));
}

}  // namespace serifane
