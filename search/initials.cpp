#include "search/initials.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "search/text_folding.h"
#include "search/utf8.h"

namespace serifane {

namespace {

struct CharacterClass {
  bool upper = false;
  bool lower = false;
  bool number = false;
};

CharacterClass classify(const icu::UnicodeString& cluster) {
  const UChar32 first = cluster.char32At(0);
  CharacterClass result;
  result.number = u_getIntPropertyValue(first, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
  if (cluster.length() == U16_LENGTH(first)) {
    result.upper = u_hasBinaryProperty(first, UCHAR_UPPERCASE);
    result.lower = u_hasBinaryProperty(first, UCHAR_LOWERCASE);
  } else {
    // A cluster of several scalars is upper-case when upper-casing keeps it and lower-casing
    // changes it, and the other way round.
    icu::UnicodeString upper(cluster), lower(cluster);
    upper.toUpper(icu::Locale::getRoot());
    lower.toLower(icu::Locale::getRoot());
    result.upper = upper == cluster && lower != cluster;
    result.lower = lower == cluster && upper != cluster;
  }
  return result;
}

// The grapheme clusters of one word.
std::vector<icu::UnicodeString> clustersOf(const icu::UnicodeString& word) {
  std::vector<icu::UnicodeString> clusters;
  thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> created(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    return U_SUCCESS(status) ? std::move(created) : nullptr;
  }();
  if (!iterator) {
    for (int32_t i = 0; i < word.length();) {
      const UChar32 c = word.char32At(i);
      clusters.emplace_back(c);
      i += U16_LENGTH(c);
    }
    return clusters;
  }
  iterator->setText(word);
  int32_t start = iterator->first();
  for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE; start = end, end = iterator->next()) {
    clusters.push_back(word.tempSubStringBetween(start, end));
  }
  return clusters;
}

std::vector<icu::UnicodeString> wordsOf(const icu::UnicodeString& text) {
  std::vector<icu::UnicodeString> words;
  icu::UnicodeString current;
  for (int32_t i = 0; i < text.length();) {
    const UChar32 c = text.char32At(i);
    i += U16_LENGTH(c);
    const auto scalar = static_cast<char32_t>(c);
    if (isSearchWhitespace(scalar) || isWordPunctuation(scalar)) {
      if (!current.isEmpty()) words.push_back(current);
      current.remove();
    } else {
      current.append(c);
    }
  }
  if (!current.isEmpty()) words.push_back(current);
  return words;
}

void appendCamelInitials(const std::vector<icu::UnicodeString>& clusters, icu::UnicodeString& out) {
  std::vector<CharacterClass> classes;
  classes.reserve(clusters.size());
  bool allUpper = true;
  for (const auto& cluster : clusters) {
    classes.push_back(classify(cluster));
    allUpper = allUpper && classes.back().upper;
  }
  if (clusters.size() < 4 && allUpper) {
    for (const auto& cluster : clusters) out.append(cluster);
    return;
  }
  bool previousLower = false;
  bool previousNumber = false;
  for (size_t i = 0; i < clusters.size(); ++i) {
    const auto& now = classes[i];
    if (i == 0 || (now.upper && previousLower) || now.number != previousNumber) out.append(clusters[i]);
    previousLower = now.lower;
    previousNumber = now.number;
  }
}

// The same rules on bytes, for the common case of an ASCII text (every pinyin base, most Latin
// names), where a byte is a character and case and digits are plain ranges.
Initials asciiInitials(std::string_view text) {
  std::string wordInitials, camelInitials;
  auto isSeparator = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r') || isWordPunctuation(static_cast<char32_t>(c)); };
  auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
  auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (size_t start = 0; start < text.size();) {
    if (isSeparator(text[start])) {
      ++start;
      continue;
    }
    size_t end = start;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    const std::string_view word = text.substr(start, end - start);
    wordInitials.push_back(word.front());
    if (word.size() < 4 && std::all_of(word.begin(), word.end(), isUpper)) {
      camelInitials += word;
    } else {
      bool previousLower = false;
      bool previousNumber = false;
      for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (i == 0 || (isUpper(c) && previousLower) || isDigit(c) != previousNumber) camelInitials.push_back(c);
        previousLower = isLower(c);
        previousNumber = isDigit(c);
      }
    }
    start = end;
  }
  // Their compact form: no separator is among them, so only the case folds.
  for (auto* initials : {&wordInitials, &camelInitials}) {
    for (char& c : *initials) {
      if (isUpper(c)) c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return {std::move(wordInitials), std::move(camelInitials)};
}

}  // namespace

Initials extractInitials(std::string_view text) {
  if (utf8::isAscii(text)) return asciiInitials(text);
  icu::UnicodeString wordInitials, camelInitials;
  for (const auto& word : wordsOf(utf8::toUnicode(text))) {
    const auto clusters = clustersOf(word);
    wordInitials.append(clusters.front());
    appendCamelInitials(clusters, camelInitials);
  }
  return {compactQueryString(utf8::fromUnicode(wordInitials)), compactQueryString(utf8::fromUnicode(camelInitials))};
}

}  // namespace serifane
