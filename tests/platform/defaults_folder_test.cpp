#include "platform/qt/defaults_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace serifane::qt {
namespace {

constexpr const char* kDomain = "app.example.Tool";

struct DefaultsFolderTest : ::testing::Test {
  std::unique_ptr<DefaultsFolder> open() {
    return std::make_unique<DefaultsFolder>(folder.path(), kDomain,
                                            [this](const std::string& text) { warnings.push_back(text); });
  }
  QString file(const QString& name = QString(kDomain) + ".json") const { return folder.filePath(name); }
  void write(const QByteArray& content) {
    QFile out(file());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
  }
  QByteArray read(const QString& path) const {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }

  QTemporaryDir folder;
  std::vector<std::string> warnings;
};

TEST_F(DefaultsFolderTest, ValuesSurviveARestartWithTheirTypes) {
  {
    auto domains = open();
    domains->standard().setStringArray({"宋体", "PingFang SC"}, "recent");
    domains->standard().setBool(true, "migrated");
    domains->standard().setString("control-option-command-f", "searchShortcut");
  }
  auto domains = open();
  EXPECT_EQ(domains->standard().stringArrayForKey("recent"), (std::vector<std::string>{"宋体", "PingFang SC"}));
  EXPECT_TRUE(domains->standard().boolForKey("migrated"));
  EXPECT_EQ(domains->standard().stringForKey("searchShortcut"), "control-option-command-f");
  EXPECT_EQ(domains->standard().stringForKey("missing"), std::nullopt);
  EXPECT_FALSE(domains->standard().boolForKey("missing"));
  EXPECT_EQ(domains->standard().stringArrayForKey("missing"), std::nullopt);
  const QJsonObject stored = QJsonDocument::fromJson(read(file())).object();
  EXPECT_TRUE(stored["recent"].isArray());
  EXPECT_TRUE(stored["migrated"].isBool());
  EXPECT_TRUE(stored["searchShortcut"].isString());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QString(kDomain) + ".json"})
      << "the atomic write leaves no temporary file behind";
}

TEST_F(DefaultsFolderTest, AValueOfAnotherTypeReadsAsAbsentAndIsKeptOnTheNextWrite) {
  write(R"({"text": "宋体", "mixed": ["宋体", 3], "number": 1, "yes": "YES", "other": {"a": [1, 2]}})");
  auto domains = open();
  platform::UserDefaults& values = domains->standard();
  EXPECT_EQ(values.stringArrayForKey("text"), std::nullopt);
  EXPECT_EQ(values.stringArrayForKey("mixed"), std::nullopt);
  EXPECT_EQ(values.stringForKey("text"), "宋体");
  EXPECT_EQ(values.stringForKey("mixed"), std::nullopt);
  EXPECT_EQ(values.stringForKey("number"), std::nullopt);
  EXPECT_TRUE(values.boolForKey("number"));
  EXPECT_FALSE(values.boolForKey("yes"));

  values.setBool(true, "migrated");
  const QJsonObject stored = QJsonDocument::fromJson(read(file())).object();
  EXPECT_EQ(stored["text"].toString(), "宋体");
  EXPECT_EQ(stored["other"].toObject()["a"].toArray().size(), 2);
  EXPECT_TRUE(warnings.empty());
}

struct DamageCase {
  const char* name;
  const char* content;
};

void PrintTo(const DamageCase& row, std::ostream* out) { *out << row.name; }

class DamagedFile : public DefaultsFolderTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, IsSetAsideWithAWarningAndNeverOverwritten) {
  write(GetParam().content);
  auto domains = open();
  EXPECT_EQ(domains->standard().stringArrayForKey("recent"), std::nullopt);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(".damaged"), std::string::npos) << warnings[0];

  domains->standard().setStringArray({"宋体"}, "recent");
  EXPECT_EQ(read(file() + ".damaged"), QByteArray(GetParam().content));
  EXPECT_EQ(open()->standard().stringArrayForKey("recent"), std::vector<std::string>{"宋体"});
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedFile,
                         ::testing::Values(DamageCase{"CutShort", "{\"recent\": [\"宋体\", "},
                                           DamageCase{"NotJson", "\x89PNG\r\n"},
                                           DamageCase{"NotAnObject", "[\"宋体\"]"}),
                         [](const auto& damage) { return std::string(damage.param.name); });

TEST_F(DefaultsFolderTest, ASecondDamagedFileDoesNotReplaceTheFirstOneSetAside) {
  write("first damage");
  open();
  write("second damage");
  open();
  EXPECT_EQ(read(file() + ".damaged"), QByteArray("first damage"));
  EXPECT_EQ(read(file() + ".damaged-2"), QByteArray("second damage"));
}

TEST_F(DefaultsFolderTest, AnUnreadableSettingsPathIsLeftAloneAndNothingIsSaved) {
  ASSERT_TRUE(QDir(folder.path()).mkdir(QString(kDomain) + ".json"));
  auto domains = open();
  ASSERT_EQ(warnings.size(), 1u);
  domains->standard().setBool(true, "migrated");
  EXPECT_TRUE(QFileInfo(file()).isDir());
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(DefaultsFolderTest, AFailedSaveIsReportedAndTheValueKeptForThisRun) {
  const QString blocked = folder.filePath("blocked");
  {
    QFile plain(blocked);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  }
  DefaultsFolder domains(blocked, kDomain, [this](const std::string& text) { warnings.push_back(text); });
  domains.standard().setBool(true, "migrated");
  EXPECT_TRUE(domains.standard().boolForKey("migrated"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("could not be saved"), std::string::npos);
}

TEST_F(DefaultsFolderTest, SuitesAreOtherFilesOfTheFolderAndOnlyProperNamesOpen) {
  auto domains = open();
  auto legacy = domains->suite("com.example.Former");
  ASSERT_NE(legacy, nullptr);
  legacy->setStringArray({"旧"}, "recent");
  EXPECT_TRUE(QFile::exists(file("com.example.Former.json")));
  EXPECT_EQ(domains->standard().stringArrayForKey("recent"), std::nullopt);
  for (const char* refused : {"", kDomain, "..", "../outside", "a/b"}) {
    EXPECT_EQ(domains->suite(refused), nullptr) << refused;
  }
}

}  // namespace
}  // namespace serifane::qt
