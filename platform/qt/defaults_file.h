#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <string>

#include "platform/user_defaults.h"

namespace serifane::qt {

// Called with a sentence for the user when the settings file cannot be read or written.
using DefaultsWarning = std::function<void(const std::string& message)>;

// One defaults domain kept in a JSON file: Booleans as JSON Booleans, texts as JSON strings, arrays
// of strings as JSON arrays, every other value kept as found. Each change rewrites the whole file atomically.
//
// A file that cannot be read as a JSON object is set aside (renamed beside itself with
// ".damaged" added) with a warning, and the domain starts empty; if it cannot be set aside, the
// domain stays empty and is never written, so the damaged file is not overwritten.
class DefaultsFile final : public platform::UserDefaults {
 public:
  DefaultsFile(QString path, DefaultsWarning warn);

  std::optional<std::vector<std::string>> stringArrayForKey(std::string_view key) const override;
  void setStringArray(const std::vector<std::string>& value, std::string_view key) override;
  std::optional<std::string> stringForKey(std::string_view key) const override;
  void setString(const std::string& value, std::string_view key) override;
  bool boolForKey(std::string_view key) const override;
  void setBool(bool value, std::string_view key) override;

 private:
  void load();
  bool setAside(const QString& reason);
  void save();

  const QString path_;
  const DefaultsWarning warn_;
  QJsonObject values_;
  bool writable_ = true;
};

}  // namespace serifane::qt
