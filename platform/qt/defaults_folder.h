#pragma once

#include <QString>
#include <string>

#include "platform/qt/defaults_file.h"
#include "platform/user_defaults.h"

namespace serifane::qt {

// The defaults domains of the user, one JSON file per domain in one folder (for example
// ~/.config/Typeloom/app.typeloom.Typeloom.json), the standard domain named by the application's
// bundle identifier.
class DefaultsFolder final : public platform::UserDefaultsDomains {
 public:
  DefaultsFolder(QString folder, std::string standardDomain, DefaultsWarning warn);

  platform::UserDefaults& standard() override { return standard_; }
  std::unique_ptr<platform::UserDefaults> suite(const std::string& name) override;

  // The folder for settings on this system: $XDG_CONFIG_HOME/Typeloom, or ~/.config/Typeloom.
  static QString userFolder();

 private:
  QString fileFor(const std::string& domain) const;

  const QString folder_;
  const std::string standardDomain_;
  const DefaultsWarning warn_;
  DefaultsFile standard_;
};

}  // namespace serifane::qt
