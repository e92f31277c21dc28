#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user_defaults.h"

namespace serifane::sim {

// Other defaults domains seen through: every write of a list of strings to the standard domain is
// told right after it is made, with its key and value, so a test or benchmark can note the moment
// the application records something (the recent list, after a read-back).
class WatchedDefaults final : public platform::UserDefaultsDomains, private platform::UserDefaults {
 public:
  explicit WatchedDefaults(platform::UserDefaultsDomains& inner) : inner_(inner) {}

  std::function<void(std::string_view key, const std::vector<std::string>& value)> stringArrayWritten;

  platform::UserDefaults& standard() override { return *this; }
  std::unique_ptr<platform::UserDefaults> suite(const std::string& name) override { return inner_.suite(name); }

 private:
  std::optional<std::vector<std::string>> stringArrayForKey(std::string_view key) const override {
    return inner_.standard().stringArrayForKey(key);
  }
  void setStringArray(const std::vector<std::string>& value, std::string_view key) override {
    inner_.standard().setStringArray(value, key);
    if (stringArrayWritten) stringArrayWritten(key, value);
  }
  std::optional<std::string> stringForKey(std::string_view key) const override {
    return inner_.standard().stringForKey(key);
  }
  void setString(const std::string& value, std::string_view key) override { inner_.standard().setString(value, key); }
  bool boolForKey(std::string_view key) const override { return inner_.standard().boolForKey(key); }
  void setBool(bool value, std::string_view key) override { inner_.standard().setBool(value, key); }

  platform::UserDefaultsDomains& inner_;
};

}  // namespace serifane::sim
