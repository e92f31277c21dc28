#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/accessibility.h"
#include "tests/platform/mac/stand_in/apple_declarations.h"

namespace serifane::mac::standin {

enum class Kind {
  allocator,
  string,
  number,
  boolean,
  array,
  dictionary,
  element,
  axValue,
  data,
  font,
  fontDescriptor,
  fontCollection,
  null,
};

const char* nameOf(Kind kind);
CFTypeID typeIdOf(Kind kind);

// One Core Foundation object of the stand-in. Apart from its reference count, which only the
// ledger touches, it never changes once made, so it may be read without the ledger's lock.
struct Object {
  Kind kind = Kind::string;
  // What made it, for the reports: a function's name, and the text of a string.
  std::string madeBy;
  mutable long references = 1;
  // The platform's constants (kCFBooleanTrue and the like): retaining and releasing them changes
  // nothing, as on the platform.
  bool immortal = false;

  // A string's text, and a data object's bytes.
  std::string text;
  double number = 0;
  bool flag = false;
  // An array's items or a dictionary's keys, and a dictionary's values; each holds a reference.
  std::vector<const Object*> items;
  std::vector<const Object*> values;
  // An element: the accessibility that answers for it, and its reference there.
  platform::Accessibility* backend = nullptr;
  platform::AXElementRef element;
  platform::AXValueBox box{platform::AXValueType::cgPoint};
};

// Every object made while a test runs, with its references. Objects are kept, dead or alive,
// until the test ends, so a reference used after its last release is caught rather than reaching
// freed memory; so is a release too many. Thread-safe.
class Ledger final {
 public:
  // A new object holding one reference, the caller's.
  Object& make(Kind kind, std::string madeBy);
  Object& makeConstant(Kind kind, std::string madeBy);
  // The object of a reference that is alive and of this kind; otherwise the misuse is noted
  // against `function` and the result is nullptr.
  const Object* use(CFTypeRef ref, Kind kind, const char* function);
  const Object* useAny(CFTypeRef ref, const char* function);
  void retain(const Object& object);
  void release(CFTypeRef ref, const char* function);
  void noteMisuse(const std::string& text);

  // The misuses noted, then every object still holding references, each as one line.
  std::vector<std::string> problems() const;
  // How many objects were made since the last reset, constants aside.
  std::size_t made() const;
  // Forgets every object but the constants.
  void reset();

 private:
  const Object* useLocked(CFTypeRef ref, const char* function);
  void releaseLocked(const Object& object);

  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<std::unique_ptr<Object>> constants_;
  std::unordered_set<const void*> known_;
  std::vector<std::string> misuses_;
};

// The one ledger of the process: the C functions have no other way to reach it.
Ledger& ledger();

// The preferences give up every value they keep and forget how they were synchronised.
void releasePreferences();
// Core Text forgets its fonts; the lines name the observers still registered, which are removed.
std::vector<std::string> forgetFontsAndObservers();
// The event manager forgets its handlers and hot keys; the lines name those still installed or
// registered.
std::vector<std::string> forgetHandlersAndHotKeys();

template <typename Ref>
Ref refOf(const Object& object) {
  return static_cast<Ref>(static_cast<const void*>(&object));
}

}  // namespace serifane::mac::standin
