#include "app/app.h"
#include "app/identity.h"
#include "search/font_item.h"

namespace serifane {

namespace {

constexpr const char* kRecentKey = "recent";
constexpr const char* kMigratedKey = "migratedLegacyRecent";
constexpr std::size_t kRecentLimit = 20;

}  // namespace

std::vector<std::string> AppDelegate::recent() const {
  return context_.defaults.standard().stringArrayForKey(kRecentKey).value_or(std::vector<std::string>{});
}

void AppDelegate::setRecent(const std::vector<std::string>& families) {
  context_.defaults.standard().setStringArray(families, kRecentKey);
  recentSet = {families.begin(), families.end()};
}

void AppDelegate::recordRecent(const std::string& family) {
  // A family is the same family in either normal form, as everywhere in the application.
  const std::string canonical = canonicalFamilyName(family);
  std::vector<std::string> updated{family};
  for (const std::string& earlier : recent()) {
    if (updated.size() == kRecentLimit) break;
    if (canonicalFamilyName(earlier) != canonical) updated.push_back(earlier);
  }
  setRecent(updated);
}

void AppDelegate::migrateLegacyRecent() {
  platform::UserDefaults& standard = context_.defaults.standard();
  if (standard.boolForKey(kMigratedKey)) return;
  // Marked first, so that the migration is attempted once whatever follows.
  standard.setBool(true, kMigratedKey);
  if (!recent().empty()) return;
  const auto legacy = context_.defaults.suite(std::string(kLegacyBundleIdentifier));
  if (!legacy) return;
  auto families = legacy->stringArrayForKey(kRecentKey).value_or(std::vector<std::string>{});
  if (families.empty()) return;
  if (families.size() > kRecentLimit) families.resize(kRecentLimit);
  standard.setStringArray(families, kRecentKey);
}

}  // namespace serifane
