#include "search/transliteration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "search/fast_transliteration.h"
#include "search/utf8.h"
#include "tests/support/test_data.h"

namespace serifane {
namespace {

// The fast path's answer for a name, with the syllables the source lacks learned from ICU as the
// list builder does; nothing when the name needs the plain path.
std::optional<std::string> fastBase(const std::string& name, const HanSyllableTable* table, HanSyllables& learned) {
  const SyllableSource known{table, &learned};
  const auto missing = FastTransliteration::missingSyllables(name, known);
  if (!missing) return std::nullopt;
  for (char32_t ideograph : *missing) learned.emplace(ideograph, syllableOf(ideograph));
  return FastTransliteration::base(name, known);
}

// Every string of `length` symbols drawn from the alphabet.
void forEachString(const std::vector<std::string>& alphabet, int length, const std::function<void(const std::string&)>& visit) {
  std::vector<size_t> digits(static_cast<size_t>(length), 0);
  for (;;) {
    std::string text;
    for (size_t digit : digits) text += alphabet[digit];
    visit(text);
    size_t position = 0;
    while (position < digits.size() && ++digits[position] == alphabet.size()) digits[position++] = 0;
    if (position == digits.size()) return;
  }
}

TEST(TransliterationTest, HanBecomesSpacedTonelessPinyinAndLatinPassesUnchanged) {
  EXPECT_EQ(transliterationBase("阿里妈妈东方大楷"), "a li ma ma dong fang da kai");
  EXPECT_EQ(transliterationBase("PingFang SC"), "PingFang SC");
  EXPECT_EQ(transliterationBase("方正兰亭黑_GBK"), "fang zheng lan ting hei_GBK");
  EXPECT_EQ(transliterationBase("Söhne"), "Sohne");
  // One syllable per character, whatever the neighbours: the whole name is transformed at once.
  EXPECT_EQ(transliterationBase("字体字体"), "zi ti zi ti");
}

// ICU is not assumed to give one syllable per character: every ideograph of the real names gives
// one lower-case word (or stays itself when it has no reading), and a name made of ideographs
// alone gives exactly one space-separated word per ideograph.
TEST(TransliterationTest, EachIdeographGivesExactlyOneSyllable) {
  HanSyllables syllables;
  int pureHanNames = 0;
  for (const auto& name : testing::fontFamilyNames("font-families.txt")) {
    const auto missing = FastTransliteration::missingSyllables(name, {nullptr, &syllables});
    if (!missing) continue;
    for (char32_t ideograph : *missing) {
      const auto syllable = syllableOf(ideograph);
      std::string itself;
      utf8::append(itself, ideograph);
      const bool lowerAscii = !syllable.empty() && std::all_of(syllable.begin(), syllable.end(),
                                                               [](char c) { return c >= 'a' && c <= 'z'; });
      EXPECT_TRUE(lowerAscii || syllable == itself) << itself << " -> '" << syllable << "'";
      syllables.emplace(ideograph, syllable);
    }
    const auto ideographs = utf8::toUnicode(name).countChar32();
    if (utf8::isAscii(name) || static_cast<std::size_t>(ideographs) * 3 != name.size()) continue;
    ++pureHanNames;
    const auto base = transliterationBase(name);
    EXPECT_EQ(std::count(base.begin(), base.end(), ' '), ideographs - 1) << name << " -> " << base;
  }
  EXPECT_GT(pureHanNames, 500);
}

// The fast path reads syllables from the built-in table, or, without it, from ICU ideograph by
// ideograph; either way it must give what the plain path gives.
struct SyllableSourceCase {
  const char* description;
  const HanSyllableTable* table;
  friend void PrintTo(const SyllableSourceCase& c, std::ostream* os) { *os << c.description; }
};

class FastPathTest : public ::testing::TestWithParam<SyllableSourceCase> {};

INSTANTIATE_TEST_SUITE_P(Sources, FastPathTest,
                         ::testing::Values(SyllableSourceCase{"syllables from the built-in table", HanSyllableTable::builtIn()},
                                           SyllableSourceCase{"syllables learned from ICU", nullptr}));

struct NamesListCase {
  const char* fileName;
  int minimumFast;
  int minimumIdeographic;
};

TEST_P(FastPathTest, AgreesWithThePlainPathOnTheRealNamesLists) {
  // The fast path must carry most of each list, Chinese names included, or it is not worth having.
  for (const auto& list : {NamesListCase{"font-families.txt", 2700, 900}, NamesListCase{"font-families-20k.txt", 18000, 6000}}) {
    HanSyllables learned;
    int fast = 0;
    int ideographic = 0;
    for (const auto& name : testing::fontFamilyNames(list.fileName)) {
      const auto base = fastBase(name, GetParam().table, learned);
      if (!base) continue;
      ++fast;
      ideographic += utf8::isAscii(name) ? 0 : 1;
      ASSERT_EQ(*base, transliterationBase(name)) << list.fileName << ": " << name;
    }
    EXPECT_GT(fast, list.minimumFast) << list.fileName;
    EXPECT_GT(ideographic, list.minimumIdeographic) << list.fileName;
  }
}

TEST_P(FastPathTest, AgreesWithThePlainPathOnAnExhaustiveAlphabet) {
  // Ideographs (common, context-dependent, without pinyin, a compatibility form), letters of both
  // cases, a digit, whitespace and the punctuation the spacing rules could care about.
  const std::vector<std::string> alphabet{"字", "体", "重", "庆", "\u3402", "\uF900", "a", "Z", "1", " ", "\t",
                                          ".", ",", ":", "!", "?", "(", ")", "-", "_", "/", "&", "'"};
  const std::vector<std::string> shortAlphabet{"字", "\u3402", "a", "Z", "1", " ", ".", "!", "("};
  HanSyllables learned;
  int fast = 0;
  auto check = [&](const std::string& text) {
    const auto base = fastBase(text, GetParam().table, learned);
    if (!base) return;
    ++fast;
    ASSERT_EQ(*base, transliterationBase(text)) << "'" << text << "'";
  };
  for (int length = 1; length <= 3; ++length) forEachString(alphabet, length, check);
  forEachString(shortAlphabet, 4, check);
  EXPECT_GT(fast, 10000);
}

// The other names holding ideographs take the plain path with stand-ins for their ideographs.
TEST_P(FastPathTest, MarkedPathAgreesWithThePlainPathOnTheRealNamesLists) {
  for (const char* list : {"font-families.txt", "font-families-20k.txt"}) {
    HanSyllables learned;
    int marked = 0;
    for (const auto& name : testing::fontFamilyNames(list)) {
      if (fastBase(name, GetParam().table, learned)) continue;
      for (char32_t ideograph : SyllableSource{GetParam().table, &learned}.missingIn(name)) {
        learned.emplace(ideograph, syllableOf(ideograph));
      }
      const auto base = FastTransliteration::markedBase(name, {GetParam().table, &learned});
      if (!base) continue;
      ++marked;
      ASSERT_EQ(*base, transliterationBase(name)) << list << ": " << name;
    }
    EXPECT_GT(marked, 100) << list;
  }
}

TEST_P(FastPathTest, MarkedPathAgreesWithThePlainPathOnAnExhaustiveAlphabet) {
  // Ideographs (common, context-dependent and their partners, a compatibility form, one outside
  // the table's block), kana, Hangul, full-width and accented letters (the mark itself among
  // them), a variation selector, and the punctuation and spaces the spacing rules care about.
  const std::vector<std::string> alphabet{"字", "重", "庆", "藏", "文", "\uF900", "\u3402", "ゴ", "カ", "ー", "한", "Ｐ",
                                          "\u00E1", "a\u0301", "\uFE00", "a", "Z", "1", " ", ".", "(", "\u3002", "-"};
  HanSyllables learned;
  int marked = 0;
  auto check = [&](const std::string& text) {
    for (char32_t ideograph : SyllableSource{GetParam().table, &learned}.missingIn(text)) {
      learned.emplace(ideograph, syllableOf(ideograph));
    }
    const auto base = FastTransliteration::markedBase(text, {GetParam().table, &learned});
    if (!base) return;
    ++marked;
    ASSERT_EQ(*base, transliterationBase(text)) << "'" << text << "'";
  };
  for (int length = 1; length <= 3; ++length) forEachString(alphabet, length, check);
  EXPECT_GT(marked, 3000);
}

TEST(TransliterationTest, AsciiIsUnchangedByThePlainPath) {
  std::vector<std::string> ascii;
  for (char c = 0x20; c < 0x7f; ++c) ascii.emplace_back(1, c);
  ascii.emplace_back("\x01");
  forEachString(ascii, 2, [](const std::string& text) { ASSERT_EQ(transliterationBase(text), text); });
}

TEST_P(FastPathTest, NamesOutsideAsciiAndIdeographsTakeThePlainPath) {
  const HanSyllables none;
  const SyllableSource known{GetParam().table, &none};
  for (const std::string& name : std::vector<std::string>{"ヒラギノ角ゴ", "맑은 고딕", "Söhne", "ＭＳ 明朝", "重庆", "字々", "〇", "a\xff"}) {
    EXPECT_FALSE(FastTransliteration::missingSyllables(name, known).has_value()) << name;
  }
  const std::u32string expected = GetParam().table != nullptr ? U"\u3402" : U"字体\u3402字";
  EXPECT_EQ(FastTransliteration::missingSyllables("字体 \u3402字", known), expected);
}

}  // namespace
}  // namespace serifane
