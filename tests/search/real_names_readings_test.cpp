// Other readings over the real names list: every Chinese name is found by each reading of each of
// its characters, and the readings only ever add a few rows at the end of what a query shows.

#include <gtest/gtest.h>

#include <unicode/uscript.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "search/han_syllable_table.h"
#include "search/initials.h"
#include "search/item_cache.h"
#include "search/serifane_engine.h"
#include "search/text_folding.h"
#include "search/transliteration.h"
#include "search/utf8.h"
#include "tests/search/real_names.h"
#include "tests/support/test_data.h"

namespace serifane {
namespace {

std::u32string scalarsOf(const std::string& name) {
  std::u32string scalars;
  const auto text = utf8::toUnicode(name);
  for (int32_t i = 0; i < text.length(); i += U16_LENGTH(text.char32At(i))) scalars.push_back(static_cast<char32_t>(text.char32At(i)));
  return scalars;
}

std::string utf8Of(const std::u32string& scalars) {
  std::string text;
  for (char32_t c : scalars) utf8::append(text, c);
  return text;
}

// Han, and neither kana nor Hangul.
bool isChinese(const std::string& name) {
  bool han = false;
  for (char32_t c : scalarsOf(name)) {
    UErrorCode status = U_ZERO_ERROR;
    const auto script = uscript_getScript(static_cast<UChar32>(c), &status);
    if (script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA || script == USCRIPT_HANGUL) return false;
    han = han || isHanIdeograph(c);
  }
  return han;
}

// Ideographs ICU reads "a" and "e", whatever their neighbours.
constexpr char32_t kReadA = U'啊';
constexpr char32_t kReadE = U'鹅';

struct Reading {
  std::string pinyin;
  std::string initials;
};

// `read` with the text where it differs from `other` (by one letter) replaced.
std::string spliced(const std::string& read, const std::string& other, const std::string& text) {
  const auto at = static_cast<std::size_t>(std::mismatch(read.begin(), read.end(), other.begin(), other.end()).first - read.begin());
  return read.substr(0, at) + text + read.substr(at + 1);
}

// The name's pinyin and initials with one of its characters read otherwise, found apart from the
// search core's own way: the character is replaced by an ideograph ICU reads "a", then by one it
// reads "e", and where the two pinyins and initials differ the reading goes.
Reading readOtherwise(std::u32string name, std::size_t at, const std::string& reading) {
  name[at] = kReadA;
  const auto a = transliterationBase(utf8Of(name));
  name[at] = kReadE;
  const auto e = transliterationBase(utf8Of(name));
  return {spliced(compactQueryString(a), compactQueryString(e), reading),
          spliced(extractInitials(a).wordInitials, extractInitials(e).wordInitials, reading.substr(0, 1))};
}

TEST(RealNamesReadingsTest, EveryChineseNameIsFoundByEachReadingOfEachOfItsCharacters) {
  const auto names = testing::fontFamilyNames("font-families.txt");
  ItemCache cache;
  const auto list = buildFontItems(names, cache);
  ASSERT_EQ(syllableOf(kReadA), "a");
  ASSERT_EQ(syllableOf(kReadE), "e");
  const auto* table = HanSyllableTable::builtIn();
  int checked = 0;
  for (const auto& name : names) {
    if (!isChinese(name)) continue;
    const auto scalars = scalarsOf(name);
    for (std::size_t at = 0; at < scalars.size(); ++at) {
      const auto own = table->syllableOf(scalars[at]);
      for (const auto reading : commonReadingsOf(scalars[at])) {
        const std::string text(readingText(reading));
        if (own && text == *own) continue;
        const auto read = readOtherwise(scalars, at, text);
        EXPECT_TRUE(lists(SerifaneEngine::filter(list, read.pinyin, {}), name)) << name << " as " << read.pinyin;
        EXPECT_TRUE(lists(SerifaneEngine::filter(list, read.initials, {}), name)) << name << " as " << read.initials;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 150);
}

// The queries a user types on the way to a Chinese name of the list: every beginning, two
// letters long or more, of its pinyin and of its initials.
std::set<std::string> queriesCutFromKeys(const FontList& list) {
  std::set<std::string> queries;
  for (const auto& item : list) {
    if (!isChinese(item.name())) continue;
    for (const auto& key : {item.pinyin(), item.wordInitials()}) {
      for (std::size_t length = 2; length <= key.size(); ++length) queries.emplace(key.substr(0, length));
    }
  }
  return queries;
}

TEST(RealNamesReadingsTest, OtherReadingsOnlyAddAFewRowsAtTheEnd) {
  const auto names = testing::fontFamilyNames("font-families.txt");
  ItemCache cache;
  const auto list = buildFontItems(names, cache);
  // The same items without other readings: no syllables to find their characters by.
  std::vector<FontItem> plain;
  for (const auto& item : list) {
    plain.push_back(makeFontItem(item.name(), transliterationBase(item.name()), {}));
  }
  const FontList without(plain);
  const std::vector<std::string> recent{"汉仪长宋简", "思源宋体", "方正兰亭黑_GBK"};
  std::size_t rows = 0, extra = 0;
  const auto queries = queriesCutFromKeys(list);
  for (const auto& query : queries) {
    const auto ranked = SerifaneEngine::filter(list, query, recent);
    const auto before = SerifaneEngine::filter(without, query, recent);
    ASSERT_GE(ranked.size(), before.size()) << query;
    for (std::size_t i = 0; i < before.size(); ++i) ASSERT_EQ(ranked[i].name(), before[i].name()) << query;
    rows += ranked.size();
    extra += ranked.size() - before.size();
  }
  std::cout << queries.size() << " queries, " << rows << " rows, " << extra << " of them through other readings\n";
  EXPECT_GT(queries.size(), 5000u);
  // Most of them are right (长 read chang), some are readings the name does not have (明朝 read
  // zhao); none may flood the list.
  EXPECT_LT(static_cast<double>(extra), 0.02 * static_cast<double>(rows));
}

}  // namespace
}  // namespace serifane
