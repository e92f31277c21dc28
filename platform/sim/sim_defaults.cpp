#include "platform/sim/sim_defaults.h"

#include <utility>
#include <variant>
#include <vector>

namespace serifane::sim {

class SimDefaults::Domain final : public platform::UserDefaults {
 public:
  std::optional<std::vector<std::string>> stringArrayForKey(std::string_view key) const override {
    auto found = values_.find(std::string(key));
    if (found == values_.end() || !std::holds_alternative<std::vector<std::string>>(found->second)) return std::nullopt;
    return std::get<std::vector<std::string>>(found->second);
  }
  void setStringArray(const std::vector<std::string>& value, std::string_view key) override {
    values_[std::string(key)] = value;
  }
  std::optional<std::string> stringForKey(std::string_view key) const override {
    auto found = values_.find(std::string(key));
    if (found == values_.end() || !std::holds_alternative<std::string>(found->second)) return std::nullopt;
    return std::get<std::string>(found->second);
  }
  void setString(const std::string& value, std::string_view key) override { values_[std::string(key)] = value; }
  bool boolForKey(std::string_view key) const override {
    auto found = values_.find(std::string(key));
    return found != values_.end() && std::holds_alternative<bool>(found->second) && std::get<bool>(found->second);
  }
  void setBool(bool value, std::string_view key) override { values_[std::string(key)] = value; }

 private:
  std::map<std::string, std::variant<bool, std::string, std::vector<std::string>>> values_;
};

namespace {

// A suite handed out shares the domain kept by SimDefaults.
class SuiteHandle final : public platform::UserDefaults {
 public:
  explicit SuiteHandle(std::shared_ptr<platform::UserDefaults> domain) : domain_(std::move(domain)) {}
  std::optional<std::vector<std::string>> stringArrayForKey(std::string_view key) const override {
    return domain_->stringArrayForKey(key);
  }
  void setStringArray(const std::vector<std::string>& value, std::string_view key) override {
    domain_->setStringArray(value, key);
  }
  std::optional<std::string> stringForKey(std::string_view key) const override { return domain_->stringForKey(key); }
  void setString(const std::string& value, std::string_view key) override { domain_->setString(value, key); }
  bool boolForKey(std::string_view key) const override { return domain_->boolForKey(key); }
  void setBool(bool value, std::string_view key) override { domain_->setBool(value, key); }

 private:
  std::shared_ptr<platform::UserDefaults> domain_;
};

}  // namespace

SimDefaults::SimDefaults(std::string standardDomain)
    : standardDomain_(std::move(standardDomain)), standard_(std::make_shared<Domain>()) {}

SimDefaults::~SimDefaults() = default;

platform::UserDefaults& SimDefaults::standard() { return *standard_; }

std::unique_ptr<platform::UserDefaults> SimDefaults::suite(const std::string& name) {
  ++openings_[name];
  if (name.empty() || name == standardDomain_ || refused_.contains(name)) return nullptr;
  suiteValues(name);
  return std::make_unique<SuiteHandle>(suites_.at(name));
}

platform::UserDefaults& SimDefaults::suiteValues(const std::string& name) {
  auto& domain = suites_[name];
  if (!domain) domain = std::make_shared<Domain>();
  return *domain;
}

void SimDefaults::refuseSuite(const std::string& name) { refused_.insert(name); }

int SimDefaults::suiteOpenings(const std::string& name) const {
  auto found = openings_.find(name);
  return found == openings_.end() ? 0 : found->second;
}

}  // namespace serifane::sim
