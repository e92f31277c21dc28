#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/user_defaults.h"

namespace serifane::sim {

// Defaults domains held in memory: the standard domain and suites by name, each kept for the
// life of this object, so a suite opened twice shows the same values. Records which suites were
// opened, and can refuse to open some.
class SimDefaults final : public platform::UserDefaultsDomains {
 public:
  explicit SimDefaults(std::string standardDomain);
  ~SimDefaults() override;

  platform::UserDefaults& standard() override;
  std::unique_ptr<platform::UserDefaults> suite(const std::string& name) override;

  // The values of a suite, for a test to fill or inspect without counting as an opening.
  platform::UserDefaults& suiteValues(const std::string& name);
  void refuseSuite(const std::string& name);
  // How many times suite(name) has been asked for.
  int suiteOpenings(const std::string& name) const;

 private:
  class Domain;

  const std::string standardDomain_;
  std::shared_ptr<Domain> standard_;
  std::map<std::string, std::shared_ptr<Domain>> suites_;
  std::set<std::string> refused_;
  std::map<std::string, int> openings_;
};

}  // namespace serifane::sim
