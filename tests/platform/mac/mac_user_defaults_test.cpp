#include "platform/mac/mac_user_defaults.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/platform/mac/adapter_defaults.h"
#include "tests/platform/mac/stand_in/stand_in.h"

namespace serifane::mac {
namespace {

using standin::PreferenceValue;
using Strings = std::vector<std::string>;

constexpr const char* kApplication = "app.typeloom.Typeloom";
constexpr const char* kLegacy = "com.typeloom.FCPFontSearch";

TEST(MacUserDefaults, ReadsOnlyAnArrayOfStringsAsOne) {
  const struct {
    const char* name;
    PreferenceValue stored;
    std::optional<Strings> read;
  } rows[] = {
      {"an array of strings reads as it was stored", PreferenceValue::ofStrings({"宋体", "PingFang SC", " "}),
       Strings{"宋体", "PingFang SC", " "}},
      {"an empty array reads as an empty list", PreferenceValue::ofStrings({}), Strings{}},
      {"a missing key reads as absent", PreferenceValue{}, std::nullopt},
      {"a single string is not an array of strings", PreferenceValue::ofString("宋体"), std::nullopt},
      {"an array holding a number is not an array of strings",
       PreferenceValue::ofArray({PreferenceValue::ofString("宋体"), PreferenceValue::ofNumber(1)}), std::nullopt},
      {"a Boolean is not an array of strings", PreferenceValue::ofBoolean(true), std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    standin::storePreference(kApplication, "recent", row.stored);
    testing::AdapterDefaults defaults(kApplication);
    EXPECT_EQ(defaults.standard().stringArrayForKey("recent"), row.read);
  }
}

TEST(MacUserDefaults, ReadsOnlyAStringAsText) {
  const struct {
    const char* name;
    PreferenceValue stored;
    std::optional<std::string> read;
  } rows[] = {
      {"a string reads as it was stored", PreferenceValue::ofString("control-option-command-f"),
       "control-option-command-f"},
      {"a missing key reads as absent", PreferenceValue{}, std::nullopt},
      {"an array of one string is not a string", PreferenceValue::ofStrings({"none"}), std::nullopt},
      {"a number is not a string", PreferenceValue::ofNumber(3), std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    standin::storePreference(kApplication, "searchShortcut", row.stored);
    testing::AdapterDefaults defaults(kApplication);
    EXPECT_EQ(defaults.standard().stringForKey("searchShortcut"), row.read);
  }
}

TEST(MacUserDefaults, ReadsABooleanFromABooleanOrANumberOnly) {
  const struct {
    const char* name;
    PreferenceValue stored;
    bool read;
  } rows[] = {
      {"true", PreferenceValue::ofBoolean(true), true},
      {"false", PreferenceValue::ofBoolean(false), false},
      {"a number other than zero", PreferenceValue::ofNumber(1), true},
      {"zero", PreferenceValue::ofNumber(0), false},
      {"a missing key", PreferenceValue{}, false},
      {"the text YES", PreferenceValue::ofString("YES"), false},
      {"an array", PreferenceValue::ofStrings({"true"}), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    standin::storePreference(kApplication, "migratedLegacyRecent", row.stored);
    testing::AdapterDefaults defaults(kApplication);
    EXPECT_EQ(defaults.standard().boolForKey("migratedLegacyRecent"), row.read);
  }
}

TEST(MacUserDefaults, WritesKeepTheirTypeAndAreSavedAtOnce) {
  testing::AdapterDefaults defaults(kApplication);
  defaults.standard().setStringArray({"思源宋体", "Helvetica"}, "recent");
  defaults.standard().setBool(true, "migratedLegacyRecent");
  defaults.standard().setString("none", "searchShortcut");
  EXPECT_EQ(standin::storedPreference(kApplication, "recent"), PreferenceValue::ofStrings({"思源宋体", "Helvetica"}));
  EXPECT_EQ(standin::storedPreference(kApplication, "migratedLegacyRecent"), PreferenceValue::ofBoolean(true));
  EXPECT_EQ(standin::storedPreference(kApplication, "searchShortcut"), PreferenceValue::ofString("none"));
  EXPECT_EQ(standin::synchronisations(kApplication), 3);

  testing::AdapterDefaults afterRestart(kApplication);
  EXPECT_EQ(afterRestart.standard().stringArrayForKey("recent"), (Strings{"思源宋体", "Helvetica"}));
  EXPECT_TRUE(afterRestart.standard().boolForKey("migratedLegacyRecent"));
  EXPECT_EQ(afterRestart.standard().stringForKey("searchShortcut"), "none");
  EXPECT_TRUE(defaults.warnings.empty());
}

TEST(MacUserDefaults, ANameThatIsNotUtf8IsStoredWithReplacementsRatherThanLost) {
  testing::AdapterDefaults defaults(kApplication);
  defaults.standard().setStringArray({"Arial", "Bad\xFF" "Name", "\xE5\xAE"}, "recent");
  EXPECT_EQ(defaults.standard().stringArrayForKey("recent"), (Strings{"Arial", "Bad\uFFFDName", "\uFFFD\uFFFD"}));
}

TEST(MacUserDefaults, ASuiteIsAnotherApplicationsPreferences) {
  standin::storePreference(kLegacy, "recent", PreferenceValue::ofStrings({"旧1", "旧2"}));
  testing::AdapterDefaults defaults(kApplication);
  const auto legacy = defaults.suite(kLegacy);
  ASSERT_NE(legacy, nullptr);
  EXPECT_EQ(legacy->stringArrayForKey("recent"), (Strings{"旧1", "旧2"}));
  EXPECT_EQ(defaults.standard().stringArrayForKey("recent"), std::nullopt);

  legacy->setBool(true, "seen");
  EXPECT_EQ(standin::storedPreference(kLegacy, "seen"), PreferenceValue::ofBoolean(true));
  EXPECT_FALSE(defaults.standard().boolForKey("seen"));

  EXPECT_EQ(defaults.suite(""), nullptr) << "an empty name";
  EXPECT_EQ(defaults.suite(kApplication), nullptr) << "the standard domain's own name";
}

TEST(MacUserDefaults, AWriteThatCannotBeSavedIsReported) {
  testing::AdapterDefaults defaults(kApplication);
  standin::failNextSynchronisations(kApplication, 1);
  defaults.standard().setStringArray({"宋体"}, "recent");
  ASSERT_EQ(defaults.warnings.size(), 1u);
  EXPECT_EQ(defaults.warnings[0], "could not save \"recent\" in the settings of app.typeloom.Typeloom");
  defaults.standard().setBool(true, "migratedLegacyRecent");
  EXPECT_EQ(defaults.warnings.size(), 1u) << "the next write was saved";
}

}  // namespace
}  // namespace serifane::mac
