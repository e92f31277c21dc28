#include "platform/sim/view/host_families.h"

#include <QFontDatabase>
#include <QStringList>

#include "platform/sim/default_host.h"

namespace serifane::sim {

std::optional<std::vector<std::string>> hostFamilies(const std::optional<std::string>& namesFile) {
  if (namesFile) return readFamilyNames(*namesFile);
  return installedFamilies();
}

std::vector<std::string> installedFamilies() {
  std::vector<std::string> families;
  for (const QString& family : QFontDatabase::families()) {
    // The list also holds fontconfig's generic aliases ("Sans Serif", "Monospace"), which the
    // database itself does not count as families.
    if (QFontDatabase::hasFamily(family) && !QFontDatabase::isPrivateFamily(family)) {
      families.push_back(family.toStdString());
    }
  }
  return families;
}

}  // namespace serifane::sim
