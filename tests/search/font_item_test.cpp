#include "search/font_item.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace serifane {
namespace {

struct KeysCase {
  std::string name;
  std::string compactName;
  std::string pinyin;
  std::string wordInitials;
  std::string camelInitials;
  friend void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }
};

class FontItemKeysTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(FontItemKeysTest, ComputesTheFourKeys) {
  const auto& c = GetParam();
  const FontItem item(c.name);
  EXPECT_EQ(item.name(), c.name);
  EXPECT_EQ(item.compactName(), c.compactName);
  EXPECT_EQ(item.pinyin(), c.pinyin);
  EXPECT_EQ(item.wordInitials(), c.wordInitials);
  EXPECT_EQ(item.camelInitials(), c.camelInitials);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FontItemKeysTest,
    ::testing::Values(KeysCase{"PingFang SC", "pingfangsc", "pingfangsc", "ps", "pfsc"},
                      KeysCase{"SF-Pro-Display", "sfprodisplay", "sfprodisplay", "spd", "sfpd"},
                      KeysCase{"思源宋体", "思源宋体", "siyuansongti", "syst", "syst"},
                      KeysCase{"阿里妈妈东方大楷", "阿里妈妈东方大楷", "alimamadongfangdakai", "almmdfdk", "almmdfdk"},
                      KeysCase{"方正兰亭黑_GBK", "方正兰亭黑gbk", "fangzhenglantingheigbk", "fzlthg", "fzlthgbk"},
                      KeysCase{"思源黑体 CN", "思源黑体cn", "siyuanheiticn", "syhtc", "syhtcn"},
                      KeysCase{"華康儷中黑", "華康儷中黑", "huakanglizhonghei", "hklzh", "hklzh"},
                      KeysCase{"重庆体", "重庆体", "chongqingti", "cqt", "cqt"},
                      KeysCase{"-_./", "", "", "", ""}));

struct TokenCase {
  std::string name;
  std::string token;
  bool matches;
  friend void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name << " / " << c.token; }
};

class MatchesTokenTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(MatchesTokenTest, FindsTheTokenInAnyKey) {
  EXPECT_EQ(FontItem(GetParam().name).matchesToken(GetParam().token), GetParam().matches)
      << GetParam().name << " / " << GetParam().token;
}

INSTANTIATE_TEST_SUITE_P(Tokens, MatchesTokenTest,
                         ::testing::Values(TokenCase{"阿里妈妈东方大楷", "东方", true},
                                           TokenCase{"阿里妈妈东方大楷", "dongfang", true},
                                           TokenCase{"阿里妈妈东方大楷", "almmdfdk", true},
                                           TokenCase{"PingFang SC", "pingfangsc", true},
                                           TokenCase{"PingFang SC", "pfsc", true},
                                           TokenCase{"SF-Pro-Display", "sfpro", true},
                                           TokenCase{"SF-Pro-Display", "spd", true},
                                           TokenCase{"SF-Pro-Display", "sfd", false},
                                           TokenCase{"SF-Pro-Display", "SFPRO", false},
                                           // The raw name is never searched.
                                           TokenCase{"SF-Pro-Display", "SF-Pro", false},
                                           // Keys are joined internally; a token must not match across two.
                                           TokenCase{"PingFang SC", "scping", false},
                                           TokenCase{"PingFang SC", "sc\xFFps", false}));

struct TierCase {
  std::string name;
  std::string query;
  int tier;
  friend void PrintTo(const TierCase& c, std::ostream* os) { *os << c.name << " / " << c.query; }
};

class MatchTierTest : public ::testing::TestWithParam<TierCase> {};

TEST_P(MatchTierTest, RanksExactThenPrefixThenTheRest) {
  EXPECT_EQ(FontItem(GetParam().name).matchTier(GetParam().query), GetParam().tier)
      << GetParam().name << " / " << GetParam().query;
}

INSTANTIATE_TEST_SUITE_P(Tiers, MatchTierTest,
                         ::testing::Values(TierCase{"宋体", "宋体", 0}, TierCase{"思源宋体", "宋体", 2},
                                           TierCase{"华文宋体", "宋体", 2}, TierCase{"思源宋体", "syst", 0},
                                           TierCase{"思源宋体", "siyuan", 1}, TierCase{"PingFang SC", "pfsc", 0},
                                           TierCase{"PingFang SC", "pf", 1}, TierCase{"PingFang SC", "sc", 2}));

TEST(FontItemTest, EqualWhenAllFiveFieldsAreEqual) {
  EXPECT_EQ(FontItem("宋体"), FontItem("宋体"));
  EXPECT_FALSE(FontItem("宋体") == FontItem("宋体 "));
  // Same keys, different names: not equal.
  EXPECT_EQ(FontItem("Ab").compactName(), FontItem("AB").compactName());
  EXPECT_FALSE(FontItem("Ab") == FontItem("AB"));
}

TEST(FontItemTest, CopiesAreEqualAndShareTheirText) {
  const FontItem original("思源宋体");
  const FontItem copy = original;
  EXPECT_EQ(copy, original);
  EXPECT_EQ(&copy.name(), &original.name());
}

TEST(FontItemTest, BadNamesNeverCrashAndStayUsable) {
  const std::string huge(30000, 'A');
  std::string hugeHan;
  for (int i = 0; i < 10000; ++i) hugeHan += "字";
  for (const std::string& name : {std::string("\xff\xfe"), std::string("A\xed\xa0\x80" "B"), std::string("\x01\x02\x7f"),
                                  huge, hugeHan, std::string(), std::string("\u3000")}) {
    const FontItem item(name);
    EXPECT_EQ(item.name(), name);
    EXPECT_TRUE(item.matchesToken(item.compactName()));
  }
  EXPECT_EQ(FontItem(hugeHan).wordInitials(), std::string(10000, 'z'));
}

}  // namespace
}  // namespace serifane
