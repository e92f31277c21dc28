#include "platform/qt/defaults_folder.h"

#include <QDir>
#include <QStandardPaths>
#include <utility>

namespace serifane::qt {

namespace {

// A domain name becomes a file name; anything that could leave the folder is refused.
bool isUsableDomainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\0') == std::string::npos &&
         name != "." && name != "..";
}

}  // namespace

DefaultsFolder::DefaultsFolder(QString folder, std::string standardDomain, DefaultsWarning warn)
    : folder_(std::move(folder)),
      standardDomain_(std::move(standardDomain)),
      warn_(std::move(warn)),
      standard_(fileFor(standardDomain_), warn_) {}

std::unique_ptr<platform::UserDefaults> DefaultsFolder::suite(const std::string& name) {
  if (!isUsableDomainName(name) || name == standardDomain_) return nullptr;
  return std::make_unique<DefaultsFile>(fileFor(name), warn_);
}

QString DefaultsFolder::fileFor(const std::string& domain) const {
  return QDir(folder_).filePath(QString::fromStdString(domain) + QStringLiteral(".json"));
}

QString DefaultsFolder::userFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("Typeloom"));
}

}  // namespace serifane::qt
