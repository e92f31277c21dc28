#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/user_defaults.h"

namespace serifane::mac {

// The user's defaults through CFPreferences: a domain is an application identifier, the standard
// one the application's own bundle identifier, a suite another application's. Values keep their
// type: an array of strings is stored as an array of strings, a Boolean as a Boolean, and a value
// of another type reads as absent. The preferences system keeps the files, writes them whole and
// never crashes on a damaged one; each write here is saved at once, and one that cannot be saved
// is reported through warn. Main thread only.
class MacDefaultsDomains final : public platform::UserDefaultsDomains {
 public:
  using Warning = std::function<void(const std::string& message)>;

  MacDefaultsDomains(std::string standardDomain, Warning warn);
  ~MacDefaultsDomains() override;
  MacDefaultsDomains(const MacDefaultsDomains&) = delete;
  MacDefaultsDomains& operator=(const MacDefaultsDomains&) = delete;

  platform::UserDefaults& standard() override;
  // nullptr for an empty name and for the standard domain's own name, as the platform refuses
  // those as suites.
  std::unique_ptr<platform::UserDefaults> suite(const std::string& name) override;

 private:
  const std::string standardDomain_;
  const Warning warn_;
  const std::unique_ptr<platform::UserDefaults> standard_;
};

}  // namespace serifane::mac
