#include "platform/linux/fontconfig_font_names.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace serifane::linuxos {
namespace {

using platform::FamilyName;
using platform::FontFamilyNames;

// The fonts come with the project's setup: fonts-wqy-zenhei names its families in English and in
// both Chinese scripts.
TEST(FontconfigFontNames, GiveEveryNameOfAnInstalledFamilyWithItsLanguage) {
  const auto fonts = FontconfigFontNames().fontFamilyNames();
  const auto zenHei = std::find_if(fonts.begin(), fonts.end(), [](const FontFamilyNames& names) {
    return names.front() == FamilyName{"WenQuanYi Zen Hei", "en"};
  });
  ASSERT_NE(zenHei, fonts.end()) << "fonts-wqy-zenhei is installed by the project's setup";
  EXPECT_EQ(*zenHei, (FontFamilyNames{{"WenQuanYi Zen Hei", "en"}, {"文泉驛正黑", "zh-tw"}, {"文泉驿正黑", "zh-cn"}}));
  for (const auto& names : fonts) {
    for (const auto& [name, language] : names) {
      EXPECT_FALSE(name.empty());
      EXPECT_EQ(language.find_first_of("_ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << language;
    }
  }
}

}  // namespace
}  // namespace serifane::linuxos
