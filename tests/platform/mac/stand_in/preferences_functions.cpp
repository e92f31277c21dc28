// The stand-in's preferences: values kept in memory by application identifier and key, each
// holding a reference, as the platform's preferences keep a copy of what they are given.
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "tests/platform/mac/stand_in/objects.h"
#include "tests/platform/mac/stand_in/stand_in.h"

using serifane::mac::standin::Kind;
using serifane::mac::standin::ledger;
using serifane::mac::standin::Object;
using serifane::mac::standin::PreferenceValue;
using serifane::mac::standin::refOf;

namespace {

struct Store {
  std::mutex mutex;
  std::map<std::string, std::map<std::string, const Object*>> values;
  std::map<std::string, int> synchronisations;
  std::map<std::string, int> failures;
};

Store& store() {
  static Store instance;
  return instance;
}

// Keeps value under key, releasing what was there; nullptr removes the key.
void keep(const std::string& application, const std::string& key, const Object* value) {
  const Object* previous = nullptr;
  {
    std::lock_guard lock(store().mutex);
    auto& values = store().values[application];
    if (auto found = values.find(key); found != values.end()) previous = found->second;
    if (value != nullptr) {
      values[key] = value;
    } else {
      values.erase(key);
    }
  }
  if (previous != nullptr) ledger().release(refOf<CFTypeRef>(*previous), "CFPreferencesSetAppValue");
}

bool isPropertyList(Kind kind) {
  return kind == Kind::string || kind == Kind::number || kind == Kind::boolean || kind == Kind::array ||
         kind == Kind::dictionary;
}

const Object& objectOf(const PreferenceValue& value) {
  using Type = PreferenceValue::Type;
  Object& object = ledger().make(Kind::string, "a test's stored preference");
  switch (value.type) {
    case Type::string: object.text = value.text; break;
    case Type::number: object.kind = Kind::number; object.number = value.number; break;
    case Type::boolean: object.kind = Kind::boolean; object.flag = value.flag; break;
    case Type::array:
      object.kind = Kind::array;
      for (const auto& item : value.items) object.items.push_back(&objectOf(item));
      break;
    case Type::missing: break;
  }
  return object;
}

PreferenceValue valueOf(const Object& object) {
  switch (object.kind) {
    case Kind::string: return PreferenceValue::ofString(object.text);
    case Kind::number: return PreferenceValue::ofNumber(object.number);
    case Kind::boolean: return PreferenceValue::ofBoolean(object.flag);
    case Kind::array: {
      std::vector<PreferenceValue> items;
      for (const Object* item : object.items) items.push_back(valueOf(*item));
      return PreferenceValue::ofArray(std::move(items));
    }
    default: return {};
  }
}

}  // namespace

namespace serifane::mac::standin {

PreferenceValue PreferenceValue::ofString(std::string text) { return {Type::string, std::move(text), 0, false, {}}; }
PreferenceValue PreferenceValue::ofNumber(double number) { return {Type::number, {}, number, false, {}}; }
PreferenceValue PreferenceValue::ofBoolean(bool flag) { return {Type::boolean, {}, 0, flag, {}}; }
PreferenceValue PreferenceValue::ofArray(std::vector<PreferenceValue> items) {
  return {Type::array, {}, 0, false, std::move(items)};
}
PreferenceValue PreferenceValue::ofStrings(const std::vector<std::string>& texts) {
  std::vector<PreferenceValue> items;
  for (const auto& text : texts) items.push_back(ofString(text));
  return ofArray(std::move(items));
}

void storePreference(const std::string& application, const std::string& key, const PreferenceValue& value) {
  keep(application, key, value.type == PreferenceValue::Type::missing ? nullptr : &objectOf(value));
}

PreferenceValue storedPreference(const std::string& application, const std::string& key) {
  std::lock_guard lock(store().mutex);
  const auto& values = store().values[application];
  const auto found = values.find(key);
  return found == values.end() ? PreferenceValue{} : valueOf(*found->second);
}

int synchronisations(const std::string& application) {
  std::lock_guard lock(store().mutex);
  return store().synchronisations[application];
}

void failNextSynchronisations(const std::string& application, int count) {
  std::lock_guard lock(store().mutex);
  store().failures[application] = count;
}

void releasePreferences() {
  std::map<std::string, std::map<std::string, const Object*>> kept;
  {
    std::lock_guard lock(store().mutex);
    kept = std::exchange(store().values, {});
    store().synchronisations.clear();
    store().failures.clear();
  }
  for (const auto& [application, values] : kept) {
    for (const auto& [key, value] : values) ledger().release(refOf<CFTypeRef>(*value), "the end of the test");
  }
}

}  // namespace serifane::mac::standin

extern "C" {

CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID) {
  const Object* name = ledger().use(key, Kind::string, "CFPreferencesCopyAppValue");
  const Object* application = ledger().use(applicationID, Kind::string, "CFPreferencesCopyAppValue");
  if (name == nullptr || application == nullptr) return nullptr;
  const Object* value = nullptr;
  {
    std::lock_guard lock(store().mutex);
    const auto& values = store().values[application->text];
    if (auto found = values.find(name->text); found != values.end()) value = found->second;
  }
  if (value == nullptr) return nullptr;
  // A copy, by the Copy rule: here the stored object with one more reference, the caller's.
  ledger().retain(*value);
  return refOf<CFTypeRef>(*value);
}

void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID) {
  const Object* name = ledger().use(key, Kind::string, "CFPreferencesSetAppValue");
  const Object* application = ledger().use(applicationID, Kind::string, "CFPreferencesSetAppValue");
  if (name == nullptr || application == nullptr) return;
  const Object* object = nullptr;
  if (value != nullptr) {
    object = ledger().useAny(value, "CFPreferencesSetAppValue");
    if (object == nullptr) return;
    if (!isPropertyList(object->kind)) {
      ledger().noteMisuse(std::string("CFPreferencesSetAppValue was given a ") +
                          serifane::mac::standin::nameOf(object->kind) + ", which is not a property list");
      return;
    }
    ledger().retain(*object);
  }
  keep(application->text, name->text, object);
}

Boolean CFPreferencesAppSynchronize(CFStringRef applicationID) {
  const Object* application = ledger().use(applicationID, Kind::string, "CFPreferencesAppSynchronize");
  if (application == nullptr) return false;
  std::lock_guard lock(store().mutex);
  ++store().synchronisations[application->text];
  int& failures = store().failures[application->text];
  if (failures > 0) {
    --failures;
    return false;
  }
  return true;
}

}  // extern "C"
