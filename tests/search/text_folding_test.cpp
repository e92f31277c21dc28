#include "search/text_folding.h"

#include <gtest/gtest.h>

#include <ostream>

namespace serifane {
namespace {

struct FoldingCase {
  const char* description;
  std::string input;
  std::string compact;
  friend void PrintTo(const FoldingCase& c, std::ostream* os) { *os << c.description; }
};

class CompactQueryStringTest : public ::testing::TestWithParam<FoldingCase> {};

TEST_P(CompactQueryStringTest, GivesTheCompactForm) {
  EXPECT_EQ(compactQueryString(GetParam().input), GetParam().compact) << GetParam().description;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompactQueryStringTest,
    ::testing::Values(
        FoldingCase{"spaces around and inside and hyphens vanish, case folds", "  SF-Pro Display ", "sfprodisplay"},
        FoldingCase{"full-width letters, digits and low line fold to ASCII", "Ａｂｃ＿１", "abc1"},
        FoldingCase{"other punctuation stays", "A&B (Pro)", "a&b(pro)"},
        FoldingCase{"plus sign and apostrophe stay", "Hand+Draw's", "hand+draw's"},
        FoldingCase{"the four separators vanish, also full width", "a-b.c/d_e－ｆ．ｇ／ｈ", "abcdefgh"},
        FoldingCase{"diacritics are removed", "Söhne Café ā", "sohnecafea"},
        FoldingCase{"a decomposed accent folds like a precomposed one", "Cafe\u0301", "cafe"},
        FoldingCase{"Han characters pass unchanged", "思源 宋体", "思源宋体"},
        FoldingCase{"ideographic space, no-break space, tab and U+0085 are whitespace",
                    "a\u3000b\u00A0c\td\u0085e\u2028f", "abcdef"},
        FoldingCase{"Chinese punctuation stays", "造字工房（非商用）", "造字工房(非商用)"},
        FoldingCase{"half-width katakana become full width, voicing marks are diacritics", "ｶﾞｸ", "カク"},
        FoldingCase{"no Turkish dotless i: the locale is fixed", "TITLE", "title"},
        FoldingCase{"only separators give the empty text", " -_./ \u3000", ""},
        FoldingCase{"the empty text stays empty", "", ""},
        FoldingCase{"invalid UTF-8 reads as the replacement character", std::string("a\xff" "b"), "a\uFFFDb"},
        FoldingCase{"an encoded lone surrogate is invalid UTF-8", std::string("x\xed\xa0\x80y"), "x\uFFFD\uFFFD\uFFFDy"},
        FoldingCase{"control characters other than whitespace stay", std::string("a\x01" "b"), std::string("a\x01" "b")},
        FoldingCase{"Hangul jamo that meet once a space is gone compose (the result is NFC)", "\u1100 \u1161", "\uAC00"}));

TEST(NormalizedTest, FoldsAndTrimsButKeepsInnerWhitespace) {
  EXPECT_EQ(normalized("\u3000 PingFang  SC\u0085\n"), "pingfang  sc");
  EXPECT_EQ(normalized("Ｐｉｎｇ Ｓａｎｓ"), "ping sans");
  EXPECT_EQ(normalized("   "), "");
}

TEST(NormalizedTest, CanonicallyEquivalentTextsGiveTheSameBytes) {
  EXPECT_EQ(normalized("\u00C5ngstr\u00F6m"), normalized("A\u030Angstro\u0308m"));
  EXPECT_EQ(compactQueryString("\uAC00"), compactQueryString("\u1100\u1161"));
}

TEST(WhitespaceTest, IsCategoryZAndTheControlWhitespace) {
  for (char32_t c : {U' ', U'\t', U'\n', U'\v', U'\f', U'\r', U'\u0085', U'\u00A0', U'\u2003', U'\u2029', U'\u3000'}) {
    EXPECT_TRUE(isSearchWhitespace(c)) << static_cast<unsigned>(c);
  }
  for (char32_t c : {U'a', U'-', U'\u200B', U'\u0000', U'\u001F'}) {
    EXPECT_FALSE(isSearchWhitespace(c)) << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace serifane
