#include "platform/qt/defaults_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <utility>

namespace serifane::qt {

namespace {

QString keyString(std::string_view key) { return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())); }

std::string toStd(const QString& text) { return text.toStdString(); }

// A free name beside the damaged file: "<name>.damaged", then "<name>.damaged-2", ...
QString asideName(const QString& path) {
  QString candidate = path + QStringLiteral(".damaged");
  for (int n = 2; QFileInfo::exists(candidate); ++n) candidate = path + QStringLiteral(".damaged-%1").arg(n);
  return candidate;
}

}  // namespace

DefaultsFile::DefaultsFile(QString path, DefaultsWarning warn) : path_(std::move(path)), warn_(std::move(warn)) {
  load();
}

void DefaultsFile::load() {
  QFile file(path_);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    // Unreadable is not damaged: it may be fine once readable again, so it is left alone.
    writable_ = false;
    warn_("The settings file " + toStd(path_) + " cannot be read (" + toStd(file.errorString()) +
          "); settings start empty and changes are not saved.");
    return;
  }
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  file.close();
  if (error.error != QJsonParseError::NoError) {
    setAside(error.errorString());
  } else if (!document.isObject()) {
    setAside(QStringLiteral("it does not hold a set of named values"));
  } else {
    values_ = document.object();
  }
}

bool DefaultsFile::setAside(const QString& reason) {
  const QString aside = asideName(path_);
  if (QFile::rename(path_, aside)) {
    warn_("The settings file " + toStd(path_) + " is damaged (" + toStd(reason) + "); it was kept as " +
          toStd(aside) + " and settings start empty.");
    return true;
  }
  writable_ = false;
  warn_("The settings file " + toStd(path_) + " is damaged (" + toStd(reason) +
        ") and could not be set aside; settings start empty and changes are not saved.");
  return false;
}

std::optional<std::vector<std::string>> DefaultsFile::stringArrayForKey(std::string_view key) const {
  const QJsonValue value = values_.value(keyString(key));
  if (!value.isArray()) return std::nullopt;
  std::vector<std::string> strings;
  for (const QJsonValue& element : value.toArray()) {
    if (!element.isString()) return std::nullopt;
    strings.push_back(toStd(element.toString()));
  }
  return strings;
}

void DefaultsFile::setStringArray(const std::vector<std::string>& value, std::string_view key) {
  QJsonArray array;
  for (const std::string& text : value) array.append(QString::fromStdString(text));
  values_.insert(keyString(key), array);
  save();
}

std::optional<std::string> DefaultsFile::stringForKey(std::string_view key) const {
  const QJsonValue value = values_.value(keyString(key));
  if (!value.isString()) return std::nullopt;
  return toStd(value.toString());
}

void DefaultsFile::setString(const std::string& value, std::string_view key) {
  values_.insert(keyString(key), QString::fromStdString(value));
  save();
}

bool DefaultsFile::boolForKey(std::string_view key) const {
  const QJsonValue value = values_.value(keyString(key));
  if (value.isBool()) return value.toBool();
  if (value.isDouble()) return value.toDouble() != 0;
  return false;
}

void DefaultsFile::setBool(bool value, std::string_view key) {
  values_.insert(keyString(key), value);
  save();
}

void DefaultsFile::save() {
  if (!writable_) return;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  QSaveFile file(path_);
  const bool written = file.open(QIODevice::WriteOnly) &&
                       file.write(QJsonDocument(values_).toJson(QJsonDocument::Indented)) >= 0 && file.commit();
  if (!written) {
    warn_("The settings could not be saved to " + toStd(path_) + " (" + toStd(file.errorString()) + ").");
  }
}

}  // namespace serifane::qt
