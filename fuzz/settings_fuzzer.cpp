// libFuzzer target for the settings file reader: a defaults domain kept in a JSON file that the
// user, another program or a crash may have left in any state. Build with
// -DSERIFANE_WITH_FUZZERS=ON (Clang), run build/fuzz/settings_fuzzer fuzz/corpus/settings.
//
// Invariants: a file is taken as settings exactly when it holds a JSON object; such a file,
// written back after one change, holds every other value as found, and a second reader writes
// the same bytes back again; a damaged file is set aside whole and never overwritten.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/qt/defaults_file.h"

namespace {

using serifane::fuzz::check;
using serifane::qt::DefaultsFile;

constexpr const char* kWrittenKey = "fuzz.written";

QByteArray contents(const QString& path) {
  QFile file(path);
  check(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  check(file.write(bytes) == bytes.size());
}

// Each reader's answers for every key the file holds.
void checkSameAnswers(const DefaultsFile& first, const DefaultsFile& second, const QJsonObject& values) {
  for (const QString& key : values.keys()) {
    const std::string name = key.toStdString();
    check(first.stringArrayForKey(name) == second.stringArrayForKey(name));
    check(first.stringForKey(name) == second.stringForKey(name));
    check(first.boolForKey(name) == second.boolForKey(name));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir folder;
  check(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("app.typeloom.Typeloom.json"));
  const QString aside = path + QStringLiteral(".damaged");
  QFile::remove(path);
  QFile::remove(aside);

  const QByteArray original(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  write(path, original);
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(original, &error);
  const bool holdsSettings = error.error == QJsonParseError::NoError && document.isObject();

  std::vector<std::string> warnings;
  DefaultsFile settings(path, [&](const std::string& message) { warnings.push_back(message); });
  check(warnings.empty() == holdsSettings);
  if (!holdsSettings) {
    check(!QFile::exists(path));
    check(contents(aside) == original);
    settings.setBool(true, kWrittenKey);
    check(contents(aside) == original);
    return 0;
  }

  settings.setBool(true, kWrittenKey);
  const QByteArray written = contents(path);
  QJsonObject expected = document.object();
  expected.insert(QString::fromUtf8(kWrittenKey), true);
  check(QJsonDocument::fromJson(written).object() == expected);

  DefaultsFile again(path, [](const std::string&) { check(false); });
  checkSameAnswers(settings, again, expected);
  again.setBool(true, kWrittenKey);
  check(contents(path) == written);
  return 0;
}
