#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "platform/qt/defaults_folder.h"
#include "tests/app/app_harness.h"

namespace serifane::testing {
namespace {

using testing::PrintTo;

std::vector<std::string> numbered(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct RecordCase {
  const char* name;
  std::vector<std::string> stored;
  std::string applied;
  std::vector<std::string> expected;
};

class RecordingAFamily : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordingAFamily, PutsItFirstAndKeepsAtMostTwenty) {
  const RecordCase& row = GetParam();
  AppHarness app;
  AppDelegate& delegate = app.launch();
  delegate.setRecent(row.stored);
  delegate.recordRecent(row.applied);
  EXPECT_EQ(delegate.recent(), row.expected);
  EXPECT_EQ(delegate.recentSet, RecentSet(row.expected.begin(), row.expected.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RecordingAFamily,
    ::testing::Values(
        RecordCase{"FirstFamilyStartsTheList", {}, "宋体", {"宋体"}},
        RecordCase{"FamilyAlreadyListedMovesToTheFront", {"A", "宋体", "B"}, "宋体", {"宋体", "A", "B"}},
        RecordCase{"NewFamilyOnAFullListDropsTheOldest", numbered("F", 20), "新",
                   concat({"新"}, numbered("F", 19))},
        RecordCase{"TwentyFiveStoredNamesLeaveTheFamilyAndNineteenOthers", numbered("F", 25), "新",
                   concat({"新"}, numbered("F", 19))},
        RecordCase{"OnlyTheAppliedFamilyIsMadeUnique", {"宋体", "A", "A", "宋体"}, "宋体", {"宋体", "A", "A"}},
        RecordCase{"NamesDifferingInCaseAreDifferentFamilies", {"pingfang sc"}, "PingFang SC",
                   {"PingFang SC", "pingfang sc"}},
        RecordCase{"ANameInTheOtherNormalFormIsTheSameFamily", {"A", "Garamond Pre\u0301mier", "B"},
                   "Garamond Pr\u00e9mier", {"Garamond Pr\u00e9mier", "A", "B"}}),
    RowName());

TEST(RecentFonts, WithoutAStoredListTheListAndTheSetAreEmpty) {
  AppHarness app;
  AppDelegate& delegate = app.launch();
  EXPECT_TRUE(delegate.recent().empty());
  EXPECT_TRUE(delegate.recentSet.empty());
}

// The user's real settings files in a folder of the test's own; each launch reads them afresh,
// as a restart of the application does.
struct SettingsFolder {
  QTemporaryDir folder;
  std::vector<std::string> warnings;

  std::unique_ptr<qt::DefaultsFolder> open() {
    return std::make_unique<qt::DefaultsFolder>(folder.path(), std::string(kBundleIdentifier),
                                                [this](const std::string& text) { warnings.push_back(text); });
  }

  // Launches the application over the folder and returns what it stored.
  std::vector<std::string> launch(bool* migrated = nullptr, RecentSet* recentSet = nullptr) {
    auto domains = open();
    AppHarness app({}, domains.get());
    AppDelegate& delegate = app.launch();
    if (migrated) *migrated = domains->standard().boolForKey("migratedLegacyRecent");
    if (recentSet) *recentSet = delegate.recentSet;
    return delegate.recent();
  }

  void writeLegacy(const std::vector<std::string>& names) { open()->suite(std::string(kLegacyBundleIdentifier))->setStringArray(names, "recent"); }
  void writeRecent(const std::vector<std::string>& names) { open()->standard().setStringArray(names, "recent"); }
  QString standardFile() const { return folder.filePath(QString::fromUtf8(kBundleIdentifier.data()) + ".json"); }
};

TEST(RecentFontsMigration, FirstLaunchTakesTheFirstTwentyLegacyNames) {
  SettingsFolder settings;
  settings.writeLegacy(numbered("旧", 25));
  bool migrated = false;
  RecentSet recentSet;
  const auto recent = settings.launch(&migrated, &recentSet);
  EXPECT_EQ(recent, numbered("旧", 20));
  EXPECT_TRUE(migrated);
  EXPECT_EQ(recentSet.size(), 20u);
  EXPECT_TRUE(recentSet.contains("旧20"));
}

TEST(RecentFontsMigration, AnExistingListIsKeptAndTheLegacyListIsNotTaken) {
  SettingsFolder settings;
  settings.writeLegacy({"旧1", "旧2"});
  settings.writeRecent({"新1"});
  bool migrated = false;
  EXPECT_EQ(settings.launch(&migrated), std::vector<std::string>{"新1"});
  EXPECT_TRUE(migrated);
}

TEST(RecentFontsMigration, HappensOnlyOnceEvenWhenTheListWasEmptiedSince) {
  SettingsFolder settings;
  settings.writeLegacy({"旧1", "旧2"});
  EXPECT_EQ(settings.launch(), (std::vector<std::string>{"旧1", "旧2"}));
  settings.writeRecent({});
  EXPECT_TRUE(settings.launch().empty());
}

TEST(RecentFontsMigration, AMissingOrUnopenableLegacySuiteLeavesTheListEmptyAndMarksTheMigration) {
  AppHarness app;
  app.defaults.refuseSuite(std::string(kLegacyBundleIdentifier));
  AppDelegate& delegate = app.launch();
  EXPECT_TRUE(delegate.recent().empty());
  EXPECT_TRUE(app.defaults.standard().boolForKey("migratedLegacyRecent"));

  AppHarness second;
  second.defaults.standard().setBool(true, "migratedLegacyRecent");
  second.defaults.suiteValues(std::string(kLegacyBundleIdentifier)).setStringArray({"旧1"}, "recent");
  second.launch();
  EXPECT_EQ(second.defaults.suiteOpenings(std::string(kLegacyBundleIdentifier)), 0);
}

TEST(RecentFontsMigration, ADamagedSettingsFileIsSetAsideAndTheApplicationStartsEmpty) {
  SettingsFolder settings;
  settings.writeLegacy({"旧1"});
  {
    QFile file(settings.standardFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"recent\": [\"宋体\", ");
  }
  bool migrated = false;
  // Nothing usable was read, so the legacy list is taken as on a first launch.
  EXPECT_EQ(settings.launch(&migrated), std::vector<std::string>{"旧1"});
  EXPECT_TRUE(migrated);
  ASSERT_EQ(settings.warnings.size(), 1u);
  EXPECT_NE(settings.warnings[0].find("damaged"), std::string::npos);
  QFile aside(settings.standardFile() + ".damaged");
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), QByteArray("{\"recent\": [\"宋体\", "));
}

TEST(RecentFontsMigration, ARecentValueOfAnotherTypeReadsAsNoList) {
  SettingsFolder settings;
  {
    QFile file(settings.standardFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"recent": "宋体", "migratedLegacyRecent": true})");
  }
  EXPECT_TRUE(settings.launch().empty());
  EXPECT_TRUE(settings.warnings.empty());
}

}  // namespace
}  // namespace serifane::testing
