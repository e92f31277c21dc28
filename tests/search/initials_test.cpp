#include "search/initials.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace serifane {
namespace {

struct InitialsCase {
  const char* description;
  std::string text;
  std::string wordInitials;
  std::string camelInitials;
  friend void PrintTo(const InitialsCase& c, std::ostream* os) { *os << c.description; }
};

class ExtractInitialsTest : public ::testing::TestWithParam<InitialsCase> {};

TEST_P(ExtractInitialsTest, GivesWordAndCamelInitials) {
  const auto& c = GetParam();
  const auto initials = extractInitials(c.text);
  EXPECT_EQ(initials.wordInitials, c.wordInitials) << c.description;
  EXPECT_EQ(initials.camelInitials, c.camelInitials) << c.description;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractInitialsTest,
    ::testing::Values(
        InitialsCase{"camel case and a short capital word kept whole", "PingFang SC", "ps", "pfsc"},
        InitialsCase{"hyphens split words", "SF-Pro-Display", "spd", "sfpd"},
        InitialsCase{"a three-letter capital word stays whole", "IBM Plex", "ip", "ibmp"},
        InitialsCase{"a four-letter capital word gives its first letter", "NASA Sans", "ns", "ns"},
        InitialsCase{"digit runs start and end a camel piece", "Font2024Pro", "f", "f2p"},
        InitialsCase{"pinyin syllables are words", "si yuan song ti", "syst", "syst"},
        InitialsCase{"underscores, dots and slashes split, runs of them give no empty words", "a__b..c//d", "abcd", "abcd"},
        InitialsCase{"a capital after a capital is not a camel hump", "HYQihei 50S", "h5", "h5s"},
        InitialsCase{"a lower-case word gives its first letter", "lowercase words", "lw", "lw"},
        InitialsCase{"empty text", "", "", ""},
        InitialsCase{"only separators", " -_./ ", "", ""},
        InitialsCase{"a short word of capitals and digits is walked", "A1 Sans", "as", "a1s"},
        InitialsCase{"non-ASCII capitals count as capitals", "Ärger Öl", "ao", "ao"},
        InitialsCase{"a decomposed capital is one character", "A\u0308rger ZZZ", "az", "azzz"},
        InitialsCase{"a fraction is a number", "Type\u00BDBold", "t", "t\u00BDb"},
        InitialsCase{"full-width capitals are capitals and fold to ASCII", "ＭＳ Ｐゴシック", "mp", "msp"},
        InitialsCase{"ideographic space separates words", "Alpha\u3000Beta", "ab", "ab"}));

// ASCII text takes a byte-wise path; the same text read through the general Unicode path (forced
// by an ideographic space, which is only a separator) must give the same initials.
TEST(ExtractInitialsTest, AsciiPathAgreesWithTheGeneralPathOnAnExhaustiveAlphabet) {
  const std::string alphabet = "aZ1 -.x_Q9/";
  std::string text;
  // The alphabet must reach what the two paths could disagree on: camel humps and digit runs
  // that set camel initials apart from word initials, and texts with no word at all.
  int camelApart = 0;
  int wordless = 0;
  for (char a : alphabet) {
    for (char b : alphabet) {
      for (char c : alphabet) {
        for (char d : alphabet) {
          text = {a, b, c, d};
          const auto ascii = extractInitials(text);
          const auto general = extractInitials(text + "\u3000");
          ASSERT_EQ(ascii.wordInitials, general.wordInitials) << text;
          ASSERT_EQ(ascii.camelInitials, general.camelInitials) << text;
          if (general.camelInitials != general.wordInitials) ++camelApart;
          if (general.wordInitials.empty()) ++wordless;
        }
      }
    }
  }
  EXPECT_GT(camelApart, 0);
  EXPECT_GT(wordless, 0);
}

}  // namespace
}  // namespace serifane
