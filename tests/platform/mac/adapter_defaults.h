#pragma once

#include <string>
#include <vector>

#include "platform/mac/mac_user_defaults.h"

namespace serifane::mac::testing {

// The macOS defaults adapter over the stand-in's preferences, which live until the test ends, so
// a second one opened in the same test reads what the first wrote, as after a restart.
class AdapterDefaults final : public platform::UserDefaultsDomains {
 public:
  explicit AdapterDefaults(std::string standardDomain)
      : adapter_(std::move(standardDomain), [this](const std::string& message) { warnings.push_back(message); }) {}

  platform::UserDefaults& standard() override { return adapter_.standard(); }
  std::unique_ptr<platform::UserDefaults> suite(const std::string& name) override { return adapter_.suite(name); }

  std::vector<std::string> warnings;

 private:
  MacDefaultsDomains adapter_;
};

}  // namespace serifane::mac::testing
