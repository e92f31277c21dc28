#include "search/transliteration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "search/utf8.h"
#include "tests/support/test_data.h"

namespace serifane {
namespace {

// The fast path's answer for a name, learning syllables as the list builder does; nothing when
// the name needs the plain path.
std::optional<std::string> fastBase(const std::string& name, HanSyllables& syllables) {
  const auto missing = FastTransliteration::missingSyllables(name, syllables);
  if (!missing) return std::nullopt;
  for (char32_t ideograph : *missing) syllables.emplace(ideograph, FastTransliteration::syllableOf(ideograph));
  return FastTransliteration::base(name, syllables);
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
    const auto missing = FastTransliteration::missingSyllables(name, syllables);
    if (!missing) continue;
    for (char32_t ideograph : *missing) {
      const auto syllable = FastTransliteration::syllableOf(ideograph);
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

TEST(TransliterationTest, FastPathAgreesWithThePlainPathOnTheRealNamesList) {
  HanSyllables syllables;
  int fast = 0;
  int ideographic = 0;
  for (const auto& name : testing::fontFamilyNames("font-families.txt")) {
    const auto base = fastBase(name, syllables);
    if (!base) continue;
    ++fast;
    ideographic += utf8::isAscii(name) ? 0 : 1;
    EXPECT_EQ(*base, transliterationBase(name)) << name;
  }
  // The fast path must carry most of the list, Chinese names included, or it is not worth having.
  EXPECT_GT(fast, 2700);
  EXPECT_GT(ideographic, 900);
}

TEST(TransliterationTest, FastPathAgreesWithThePlainPathOnAnExhaustiveAlphabet) {
  // Ideographs (common, context-dependent, without pinyin, a compatibility form), letters of both
  // cases, a digit, whitespace and the punctuation the spacing rules could care about.
  const std::vector<std::string> alphabet{"字", "体", "重", "庆", "\u3402", "\uF900", "a", "Z", "1", " ", "\t",
                                          ".", ",", ":", "!", "?", "(", ")", "-", "_", "/", "&", "'"};
  const std::vector<std::string> shortAlphabet{"字", "\u3402", "a", "Z", "1", " ", ".", "!", "("};
  HanSyllables syllables;
  int fast = 0;
  auto check = [&](const std::string& text) {
    const auto base = fastBase(text, syllables);
    if (!base) return;
    ++fast;
    ASSERT_EQ(*base, transliterationBase(text)) << "'" << text << "'";
  };
  for (int length = 1; length <= 3; ++length) forEachString(alphabet, length, check);
  forEachString(shortAlphabet, 4, check);
  EXPECT_GT(fast, 10000);
}

TEST(TransliterationTest, AsciiIsUnchangedByThePlainPath) {
  std::vector<std::string> ascii;
  for (char c = 0x20; c < 0x7f; ++c) ascii.emplace_back(1, c);
  ascii.emplace_back("\x01");
  forEachString(ascii, 2, [](const std::string& text) { ASSERT_EQ(transliterationBase(text), text); });
}

TEST(TransliterationTest, NamesOutsideAsciiAndIdeographsTakeThePlainPath) {
  const HanSyllables none;
  for (const std::string& name : std::vector<std::string>{"ヒラギノ角ゴ", "맑은 고딕", "Söhne", "ＭＳ 明朝", "重庆", "字々", "〇", "a\xff"}) {
    EXPECT_FALSE(FastTransliteration::missingSyllables(name, none).has_value()) << name;
  }
  EXPECT_EQ(FastTransliteration::missingSyllables("字体 字", none), std::u32string(U"字体字"));
}

}  // namespace
}  // namespace serifane
