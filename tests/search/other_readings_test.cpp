#include "search/other_readings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "search/font_item.h"

namespace serifane {
namespace {

struct OtherKeysCase {
  const char* description;
  std::string name;
  std::vector<std::string> keys;
  friend void PrintTo(const OtherKeysCase& c, std::ostream* os) { *os << c.description; }
};

class OtherReadingKeysTest : public ::testing::TestWithParam<OtherKeysCase> {};

TEST_P(OtherReadingKeysTest, AreThePinyinAndInitialsOfTheNameReadOtherwise) {
  EXPECT_EQ(FontItem(GetParam().name).otherReadingKeys(), GetParam().keys) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, OtherReadingKeysTest,
    ::testing::Values(
        OtherKeysCase{"长 read chang, the way people say 长宋", "汉仪长宋简", {"hanyichangsongjian", "hycsj"}},
        OtherKeysCase{"谁 read shui", "文鼎谁的字体", {"wendingshuideziti", "wendingsheidiziti", "wendingshuidiziti"}},
        OtherKeysCase{"ü typed v; the initials stay", "华康少女体", {"huakangshaonvti"}},
        OtherKeysCase{"each combination of two characters' readings", "方正字迹-长江行书",
                      {"fangzhengzijichangjiangxingshu", "fzzjcjxs", "fangzhengzijizhangjianghangshu", "fzzjzjhs",
                       "fangzhengzijichangjianghangshu", "fzzjcjhs"}},
        OtherKeysCase{"camel initials differ where Latin capitals follow", "汉仪长宋 GB",
                      {"hanyichangsonggb", "hycsg", "hycsgb"}},
        OtherKeysCase{"a name taking the plain path, whose 藏 ICU reads cang", "方正藏意汉体简体",
                      {"fangzhengzangyihantijianti", "fzzyhtjt"}},
        OtherKeysCase{"ICU reads 藏 before 文 zang already", "藏文体", {"cangwenti", "cwt"}},
        OtherKeysCase{"an ideograph repeated: each read otherwise in turn and together", "长长",
                      {"changzhang", "cz", "zhangchang", "zc", "changchang", "cc"}},
        OtherKeysCase{"full-width letters and brackets around the ideographs", "文鼎ＰＬ长（体）",
                      {"wendingplchang(ti)", "wdc(", "wdpc("}},
        OtherKeysCase{"Latin letters right after the ideograph", "梅明朝S3", {"meimingzhaos3", "mmz", "mmzs3"}},
        OtherKeysCase{"a reading after a Latin word starts a word of its own, not the he inside Chelsea",
                      "Chelsea 和风", {"chelseahufeng", "chelseahuofeng"}},
        OtherKeysCase{"exactly as many combinations as the limit are all read",
                      "和落体", {"huluoti", "huoluoti", "helati", "hulati", "huolati", "helaoti", "hulaoti", "huolaoti"}},
        OtherKeysCase{"rare readings are left out: no po for 繁, no jie for 楷", "汉仪楷体繁", {}},
        OtherKeysCase{"a Latin name has none", "PingFang SC", {}},
        OtherKeysCase{"a name of characters with one reading has none", "思源宋体", {}},
        OtherKeysCase{"an invalid name is read as repaired", "长\xff", {"chang\xef\xbf\xbd", "c"}}));

TEST(OtherReadingKeysTest, ManyCharactersWithOtherReadingsAreReadOtherwiseOneAtATime) {
  // Five characters with two or more readings each: every single change, not the hundreds of
  // combinations.
  const auto keys = FontItem("长行重和落").otherReadingKeys();
  EXPECT_LT(keys.size(), 40u);
  for (const std::string_view expected : {"changxingzhongheluo", "zhanghangzhongheluo", "zhangxingchongheluo",
                                          "zhangxingzhonghuoluo", "zhangxingzhonghela"}) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), expected), keys.end()) << expected;
  }
}

}  // namespace
}  // namespace serifane
