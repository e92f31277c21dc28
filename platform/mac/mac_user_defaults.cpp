#include "platform/mac/mac_user_defaults.h"

#include <utility>
#include <vector>

#include "platform/mac/cf_text.h"

namespace serifane::mac {

namespace {

// One application identifier's preferences.
class PreferencesDomain final : public platform::UserDefaults {
 public:
  PreferencesDomain(const std::string& name, MacDefaultsDomains::Warning warn)
      : name_(name), application_(cfStringOf(name)), warn_(std::move(warn)) {}

  std::optional<std::vector<std::string>> stringArrayForKey(std::string_view key) const override {
    const auto value = copy(key);
    if (!value || CFGetTypeID(value.get()) != CFArrayGetTypeID()) return std::nullopt;
    const auto array = static_cast<CFArrayRef>(value.get());
    std::vector<std::string> strings;
    const CFIndex count = CFArrayGetCount(array);
    strings.reserve(static_cast<std::size_t>(count));
    for (CFIndex i = 0; i < count; ++i) {
      const CFTypeRef item = CFArrayGetValueAtIndex(array, i);
      if (item == nullptr || CFGetTypeID(item) != CFStringGetTypeID()) return std::nullopt;
      strings.push_back(utf8Of(static_cast<CFStringRef>(item)));
    }
    return strings;
  }

  void setStringArray(const std::vector<std::string>& value, std::string_view key) override {
    std::vector<CFRef<CFStringRef>> strings;
    std::vector<const void*> items;
    strings.reserve(value.size());
    items.reserve(value.size());
    for (const auto& text : value) {
      strings.push_back(cfStringOf(text));
      if (!strings.back()) return failed(key);
      items.push_back(strings.back().get());
    }
    // The array holds references of its own to the strings.
    const auto array = CFRef<CFArrayRef>::adopt(CFArrayCreate(kCFAllocatorDefault, items.data(),
                                                              static_cast<CFIndex>(items.size()), &kCFTypeArrayCallBacks));
    if (!array) return failed(key);
    write(key, array.get());
  }

  std::optional<std::string> stringForKey(std::string_view key) const override {
    const auto value = copy(key);
    if (!value || CFGetTypeID(value.get()) != CFStringGetTypeID()) return std::nullopt;
    return utf8Of(static_cast<CFStringRef>(value.get()));
  }

  void setString(const std::string& value, std::string_view key) override {
    const auto text = cfStringOf(value);
    if (!text) return failed(key);
    write(key, text.get());
  }

  bool boolForKey(std::string_view key) const override {
    const auto value = copy(key);
    if (!value) return false;
    const CFTypeID type = CFGetTypeID(value.get());
    if (type == CFBooleanGetTypeID()) return CFBooleanGetValue(static_cast<CFBooleanRef>(value.get())) != 0;
    if (type == CFNumberGetTypeID()) {
      double number = 0;
      return CFNumberGetValue(static_cast<CFNumberRef>(value.get()), kCFNumberDoubleType, &number) && number != 0;
    }
    return false;
  }

  void setBool(bool value, std::string_view key) override { write(key, value ? kCFBooleanTrue : kCFBooleanFalse); }

 private:
  CFRef<CFTypeRef> copy(std::string_view key) const {
    const auto name = cfStringOf(key);
    if (!name || !application_) return {};
    return CFRef<CFTypeRef>::adopt(CFPreferencesCopyAppValue(name.get(), application_.get()));
  }

  void write(std::string_view key, CFTypeRef value) {
    const auto name = cfStringOf(key);
    if (!name || !application_) return failed(key);
    CFPreferencesSetAppValue(name.get(), value, application_.get());
    if (!CFPreferencesAppSynchronize(application_.get())) failed(key);
  }

  void failed(std::string_view key) {
    if (warn_) warn_("could not save \"" + std::string(key) + "\" in the settings of " + name_);
  }

  const std::string name_;
  const CFRef<CFStringRef> application_;
  const MacDefaultsDomains::Warning warn_;
};

}  // namespace

MacDefaultsDomains::MacDefaultsDomains(std::string standardDomain, Warning warn)
    : standardDomain_(std::move(standardDomain)),
      warn_(std::move(warn)),
      standard_(std::make_unique<PreferencesDomain>(standardDomain_, warn_)) {}

MacDefaultsDomains::~MacDefaultsDomains() = default;

platform::UserDefaults& MacDefaultsDomains::standard() { return *standard_; }

std::unique_ptr<platform::UserDefaults> MacDefaultsDomains::suite(const std::string& name) {
  if (name.empty() || name == standardDomain_) return nullptr;
  return std::make_unique<PreferencesDomain>(name, warn_);
}

}  // namespace serifane::mac
