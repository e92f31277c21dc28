// The stand-in's accessibility functions: each request goes to the simulated accessibility of the
// element (or, for the process-wide ones, the innermost backend), and each value that comes back is
// made into Core Foundation objects for the caller.
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tests/platform/mac/stand_in/objects.h"
#include "tests/platform/mac/stand_in/stand_in.h"

using serifane::mac::standin::Kind;
using serifane::mac::standin::ledger;
using serifane::mac::standin::Object;
using serifane::mac::standin::refOf;
namespace platform = serifane::platform;

namespace {

// Guards the list, not the simulated objects in it: currentBackend gives the pointer out after
// unlocking, so a backend must outlive the calls that use it.
std::mutex backendsMutex;
// Used as a stack of pointers it does not own; the last one is the innermost backend.
std::vector<platform::Accessibility*> backends;

// Null when no backend is registered, which each caller has to handle.
platform::Accessibility* currentBackend() {
  std::lock_guard lock(backendsMutex);
  return backends.empty() ? nullptr : backends.back();
}

// Carries the number over unchanged, so it relies on both enums numbering their errors alike:
// -25204 must mean the same in each.
AXError cError(platform::AXError error) { return static_cast<AXError>(static_cast<int>(error)); }

// Stores the backend in the object, so later requests on this element go to the backend that made
// it, even after another one has become the innermost.
const Object& elementObject(platform::Accessibility& backend, platform::AXElementRef element, const std::string& madeBy) {
  Object& object = ledger().make(Kind::element, madeBy);
  object.backend = &backend;
  object.element = std::move(element);
  return object;
}

// A new object of the value, holding one reference for the caller.
const Object& objectOf(platform::Accessibility& backend, const platform::AXValue& value, const std::string& madeBy) {
  // std::get_if gives null unless the variant holds that very type, so at most one of these
  // branches is taken.
  if (const auto* text = std::get_if<std::string>(&value)) {
    // The text goes into the label as well, so that two strings from the same call can be told
    // apart.
    Object& object = ledger().make(Kind::string, madeBy + " (\"" + *text + "\")");
    object.text = *text;
    return object;
  }
  if (const auto* number = std::get_if<double>(&value)) {
    Object& object = ledger().make(Kind::number, madeBy);
    object.number = *number;
    return object;
  }
  if (const auto* flag = std::get_if<bool>(&value)) {
    // The platform hands out its two constants; a counted object checks the release all the same.
    Object& object = ledger().make(Kind::boolean, madeBy);
    object.flag = *flag;
    return object;
  }
  if (const auto* element = std::get_if<platform::AXElementRef>(&value)) return elementObject(backend, *element, madeBy);
  if (const auto* elements = std::get_if<std::vector<platform::AXElementRef>>(&value)) {
    Object& array = ledger().make(Kind::array, madeBy);
    // The array holds the only reference to each item.
    for (const auto& element : *elements) array.items.push_back(&elementObject(backend, element, madeBy + ", an item"));
    return array;
  }
  // The last alternative is assumed, not tested: std::get would throw std::bad_variant_access if
  // another type were added to AXValue without a branch above.
  Object& box = ledger().make(Kind::axValue, madeBy);
  box.box = std::get<platform::AXValueBox>(value);
  return box;
}

// The place of one attribute in the answer of AXUIElementCopyMultipleAttributeValues without options:
// its value, a box of its error, or the null object for success without a value.
const Object& placeOf(platform::Accessibility& backend, const platform::AXCopyResult& result, const std::string& madeBy) {
  // The error is looked at first, so a result with both an error and a value is shown as the error
  // alone.
  if (result.error != platform::AXError::success) {
    Object& box = ledger().make(Kind::axValue, madeBy + ", an error");
    // The error number travels as the first double of the payload, and AXValueGetValue casts it
    // back: -25212 becomes -25212.0 and then -25212 again. A double holds any 32-bit integer
    // exactly.
    box.box = {static_cast<platform::AXValueType>(kAXValueTypeAXError), {static_cast<double>(result.error), 0, 0, 0}};
    return box;
  }
  if (!result.value) return ledger().make(Kind::null, madeBy + ", no value");
  return objectOf(backend, *result.value, madeBy);
}

// Gives an empty text both for an unusable object and for an empty string; the callers answer
// kAXErrorIllegalArgument to either.
std::string textOf(CFStringRef string, const char* function) {
  const Object* object = ledger().use(string, Kind::string, function);
  return object != nullptr ? object->text : std::string();
}

}  // namespace

namespace serifane::mac::standin {

// Makes the simulated object the innermost backend. With A and then B registered, B answers the
// process-wide calls until it is removed, and then A does again.
AccessibilityBackend::AccessibilityBackend(platform::Accessibility& simulated) : simulated_(simulated) {
  std::lock_guard lock(backendsMutex);
  backends.push_back(&simulated_);
}

AccessibilityBackend::~AccessibilityBackend() {
  std::lock_guard lock(backendsMutex);
  // Erases by address instead of taking off the last entry, so the remaining backends stay right
  // even if they are not destroyed in reverse order.
  std::erase(backends, &simulated_);
}

}  // namespace serifane::mac::standin

extern "C" {

Boolean AXIsProcessTrusted() {
  platform::Accessibility* backend = currentBackend();
  return backend != nullptr && backend->isProcessTrusted();
}

Boolean AXIsProcessTrustedWithOptions(CFDictionaryRef options) {
  // Stays false, meaning no prompt, when there are no options or the key is not among them.
  bool prompt = false;
  if (options != nullptr) {
    const Object* dictionary = ledger().use(options, Kind::dictionary, "AXIsProcessTrustedWithOptions");
    if (dictionary == nullptr) return false;
    // For a dictionary, items holds the keys and values the values, paired by index;
    // CFDictionaryCreate fills both to the same length.
    for (std::size_t i = 0; i < dictionary->items.size(); ++i) {
      const Object& key = *dictionary->items[i];
      const Object& value = *dictionary->values[i];
      // The key is compared by its text, so a string the caller built itself works as well as the
      // constant.
      if (key.kind == Kind::string && key.text == "AXTrustedCheckOptionPrompt") {
        if (value.kind != Kind::boolean) {
          ledger().noteMisuse("AXIsProcessTrustedWithOptions was given a prompt option that is not a CFBoolean");
        }
        prompt = value.kind == Kind::boolean && value.flag;
      }
    }
  }
  platform::Accessibility* backend = currentBackend();
  return backend != nullptr && backend->isProcessTrustedWithOptions(prompt);
}

// Derived from the kind, just as CFGetTypeID derives its answer, so the two match for an element.
CFTypeID AXUIElementGetTypeID() { return serifane::mac::standin::typeIdOf(Kind::element); }

AXUIElementRef AXUIElementCreateApplication(pid_t pid) {
  platform::Accessibility* backend = currentBackend();
  if (backend == nullptr) {
    ledger().noteMisuse("AXUIElementCreateApplication was called without a simulated accessibility to answer it");
    return nullptr;
  }
  // The process id becomes part of the label, for instance "AXUIElementCreateApplication(42)".
  return refOf<AXUIElementRef>(elementObject(*backend, backend->createApplicationElement(pid),
                                             "AXUIElementCreateApplication(" + std::to_string(pid) + ")"));
}

AXError AXUIElementSetMessagingTimeout(AXUIElementRef element, float timeoutInSeconds) {
  const Object* object = ledger().use(element, Kind::element, "AXUIElementSetMessagingTimeout");
  if (object == nullptr) return kAXErrorIllegalArgument;
  return cError(object->backend->setMessagingTimeout(object->element, timeoutInSeconds));
}

AXError AXUIElementCopyAttributeValue(AXUIElementRef element, CFStringRef attribute, CFTypeRef* value) {
  const Object* object = ledger().use(element, Kind::element, "AXUIElementCopyAttributeValue");
  const std::string name = textOf(attribute, "AXUIElementCopyAttributeValue");
  // Both objects were looked up before this test, so a call with two bad arguments has both
  // checked. On this path *value is left untouched.
  if (object == nullptr || name.empty() || value == nullptr) return kAXErrorIllegalArgument;
  auto result = object->backend->copyAttributeValue(object->element, name);
  // A value may come with an error too; it is the caller's to release all the same.
  *value = result.value ? refOf<CFTypeRef>(objectOf(*object->backend, *result.value,
                                                    "AXUIElementCopyAttributeValue(" + name + ")"))
                        : nullptr;
  return cError(result.error);
}

AXError AXUIElementCopyMultipleAttributeValues(AXUIElementRef element, CFArrayRef attributes,
                                               AXCopyMultipleAttributeOptions options, CFArrayRef* values) {
  constexpr const char* kFunction = "AXUIElementCopyMultipleAttributeValues";
  const Object* object = ledger().use(element, Kind::element, kFunction);
  const Object* list = ledger().use(attributes, Kind::array, kFunction);
  // Returning here leaves *values as it was; after this test it is cleared, so later failures
  // leave null behind.
  if (object == nullptr || list == nullptr || values == nullptr) return kAXErrorIllegalArgument;
  *values = nullptr;
  if (options != 0) {
    ledger().noteMisuse(std::string(kFunction) + " was given options the stand-in does not answer");
    return kAXErrorIllegalArgument;
  }
  std::vector<std::string> names;
  // One item that is not a string, or is empty, fails the whole call before the backend is asked.
  // The items can be read without retaining them because the caller's array holds them.
  for (const Object* item : list->items) {
    if (item->kind != Kind::string || item->text.empty()) return kAXErrorIllegalArgument;
    names.push_back(item->text);
  }
  // These views point into the strings of names, which must stay unchanged until the backend has
  // answered.
  const std::vector<std::string_view> asked(names.begin(), names.end());
  const auto result = object->backend->copyMultipleAttributeValues(object->element, asked);
  // This is an error of the request as a whole; errors of single attributes are in result.results
  // and become places in the array.
  if (result.error != platform::AXError::success) return cError(result.error);
  std::string madeBy = std::string(kFunction) + "(";
  // For AXRole and AXTitle the label ends up as "AXUIElementCopyMultipleAttributeValues(AXRole,
  // AXTitle)".
  for (std::size_t i = 0; i < names.size(); ++i) madeBy += (i > 0 ? ", " : "") + names[i];
  madeBy += ")";
  // Made after the last failing return, so no failure path has an object to release.
  Object& array = ledger().make(Kind::array, madeBy);
  // The array holds the only reference to each place.
  for (const auto& place : result.results) array.items.push_back(&placeOf(*object->backend, place, madeBy));
  *values = refOf<CFArrayRef>(array);
  return kAXErrorSuccess;
}

AXError AXUIElementPerformAction(AXUIElementRef element, CFStringRef action) {
  const Object* object = ledger().use(element, Kind::element, "AXUIElementPerformAction");
  const std::string name = textOf(action, "AXUIElementPerformAction");
  if (object == nullptr || name.empty()) return kAXErrorIllegalArgument;
  return cError(object->backend->performAction(object->element, name));
}

CFTypeID AXValueGetTypeID() { return serifane::mac::standin::typeIdOf(Kind::axValue); }

AXValueType AXValueGetType(AXValueRef value) {
  const Object* object = ledger().use(value, Kind::axValue, "AXValueGetType");
  // The illegal type doubles as the answer for an object that is not an AXValue.
  return object != nullptr ? static_cast<AXValueType>(object->box.type) : kAXValueTypeIllegal;
}

Boolean AXValueGetValue(AXValueRef value, AXValueType theType, void* valuePtr) {
  const Object* object = ledger().use(value, Kind::axValue, "AXValueGetValue");
  // The requested type must match the stored one exactly, with no conversion; otherwise the result
  // is false and nothing is written.
  if (object == nullptr || valuePtr == nullptr || static_cast<AXValueType>(object->box.type) != theType) return false;
  // Four doubles whose meaning depends on the type. For a rectangle, {10, 20, 300, 40} is origin
  // (10, 20) and size 300 by 40; points, sizes and ranges use the first two, and an error just the
  // first.
  const auto& p = object->box.payload;
  switch (theType) {
    case kAXValueTypeCGPoint: *static_cast<CGPoint*>(valuePtr) = CGPoint{p[0], p[1]}; return true;
    case kAXValueTypeCGSize: *static_cast<CGSize*>(valuePtr) = CGSize{p[0], p[1]}; return true;
    case kAXValueTypeCGRect: *static_cast<CGRect*>(valuePtr) = CGRect{{p[0], p[1]}, {p[2], p[3]}}; return true;
    case kAXValueTypeCFRange:
      *static_cast<CFRange*>(valuePtr) = CFRange{static_cast<CFIndex>(p[0]), static_cast<CFIndex>(p[1])};
      return true;
    case kAXValueTypeAXError: *static_cast<AXError*>(valuePtr) = static_cast<AXError>(p[0]); return true;
    // Reached for kAXValueTypeIllegal and unknown tags, even when the box carries the same tag.
    default: return false;
  }
}

}  // extern "C"
