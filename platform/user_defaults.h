#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace serifane::platform {

// One defaults domain: typed values by key. Types are kept as written, so a key holding a text
// does not read as an array of strings, and a missing or mistyped key reads as absent. Main
// thread only.
class UserDefaults {
 public:
  virtual ~UserDefaults() = default;

  // The array of strings under key; nullopt when the key is missing or holds anything else
  // (including an array with a non-string element).
  virtual std::optional<std::vector<std::string>> stringArrayForKey(std::string_view key) const = 0;
  virtual void setStringArray(const std::vector<std::string>& value, std::string_view key) = 0;
  // The text under key; nullopt when the key is missing or holds anything else.
  virtual std::optional<std::string> stringForKey(std::string_view key) const = 0;
  virtual void setString(const std::string& value, std::string_view key) = 0;
  // False when the key is missing or holds neither a Boolean nor a number.
  virtual bool boolForKey(std::string_view key) const = 0;
  virtual void setBool(bool value, std::string_view key) = 0;
};

// The application's standard defaults and the suites of other names.
class UserDefaultsDomains {
 public:
  virtual ~UserDefaultsDomains() = default;

  virtual UserDefaults& standard() = 0;
  // The suite with this name; nullptr when it cannot be opened (an empty name, or the name of
  // the standard domain itself).
  virtual std::unique_ptr<UserDefaults> suite(const std::string& name) = 0;
};

}  // namespace serifane::platform
