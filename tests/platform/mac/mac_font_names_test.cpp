#include "platform/mac/mac_font_names.h"

#include <gtest/gtest.h>


#include "tests/platform/mac/name_table_bytes.h"
#include "tests/platform/mac/stand_in/stand_in.h"

namespace serifane::mac {
namespace {

using namespace mac::testing;
using platform::FontFamilyNames;

const auto kZenHei = nameTable({windowsName(kFamilyId, 0x0409, u"WenQuanYi Zen Hei"),
                                windowsName(kFamilyId, 0x0804, u"文泉驿正黑")});
const auto kPingFang = nameTable({windowsName(kTypographicFamilyId, 0x0409, u"PingFang SC"),
                                  windowsName(kTypographicFamilyId, 0x0804, u"苹方-简")});

TEST(MacFontNames, GiveTheFamilyNamesOfEveryAvailableFontFromItsNamingTable) {
  standin::setAvailableFonts({kZenHei, kPingFang, kPingFang});
  MacFontNames names;
  const FontFamilyNames zenHei{{"WenQuanYi Zen Hei", "en"}, {"文泉驿正黑", "zh-cn"}};
  const FontFamilyNames pingFang{{"PingFang SC", "en"}, {"苹方-简", "zh-cn"}};
  EXPECT_EQ(names.fontFamilyNames(), (std::vector<FontFamilyNames>{zenHei, pingFang, pingFang}));
}

TEST(MacFontNames, LeaveOutFontsWithoutANamingTableOrWithoutAFamilyName) {
  standin::setAvailableFonts({std::nullopt, nameTable({windowsName(kFullNameId, 0x0409, u"Only A Full Name")}),
                              std::vector<std::uint8_t>{}, kZenHei});
  MacFontNames names;
  const auto fonts = names.fontFamilyNames();
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].front().name, "WenQuanYi Zen Hei");
}

TEST(MacFontNames, AreNoneWhenNoFontIsAvailable) {
  MacFontNames names;
  EXPECT_TRUE(names.fontFamilyNames().empty());
}

TEST(MacFontNames, TellTheirObserverWhenTheRegisteredFontsChange) {
  int changes = 0;
  {
    MacFontNames names;
    EXPECT_EQ(standin::registeredFontsObservers(), 1);
    standin::postRegisteredFontsChanged();
    names.setChangeObserver([&] { ++changes; });
    standin::postRegisteredFontsChanged();
    standin::postRegisteredFontsChanged();
    EXPECT_EQ(changes, 2);
    names.setChangeObserver(nullptr);
    standin::postRegisteredFontsChanged();
    EXPECT_EQ(changes, 2);
    names.setChangeObserver([&] { ++changes; });
  }
  // Gone with the names: no call reaches them afterwards.
  EXPECT_EQ(standin::registeredFontsObservers(), 0);
  standin::postRegisteredFontsChanged();
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace serifane::mac
