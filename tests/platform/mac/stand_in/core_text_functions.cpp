// The stand-in's Core Text fonts, data objects and distributed notification center: the fonts are
// those a test makes available, each a font descriptor that makes a font whose naming table is
// the test's bytes.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/mac/stand_in/objects.h"
#include "tests/platform/mac/stand_in/stand_in.h"

using serifane::mac::standin::Kind;
using serifane::mac::standin::ledger;
using serifane::mac::standin::Object;
using serifane::mac::standin::refOf;

// Completes the opaque type so that one object of it can exist; it serves as an address to compare
// against.
struct StandInNotificationCenter {
  int unused;
};

namespace {

// The observer pointer is compared and handed back, not followed. The name is kept as a copy of
// its text, so the caller may release its string after registering.
struct Observer {
  const void* observer;
  CFNotificationCallback callback;
  std::string name;
};

// One mutex guards both lists. It is not recursive, so code holding it must not call another
// function here that takes it.
struct Fonts {
  std::mutex mutex;
  // An entry without a value is a font that has no naming table, which differs from a table that
  // is present but has no bytes.
  std::vector<std::optional<std::vector<std::uint8_t>>> nameTables;
  std::vector<Observer> observers;
};

// Made on first use, so it is ready even if called while other globals are still being
// initialised.
Fonts& fonts() {
  static Fonts instance;
  return instance;
}

StandInNotificationCenter distributedCenter{0};

}  // namespace

namespace serifane::mac::standin {

// Replaces the whole list. Descriptors already handed out keep their own copies of the bytes.
void setAvailableFonts(std::vector<std::optional<std::vector<std::uint8_t>>> nameTables) {
  std::lock_guard lock(fonts().mutex);
  fonts().nameTables = std::move(nameTables);
}

void postRegisteredFontsChanged() {
  // The list is copied under the lock and the callbacks run after it is released, so a callback
  // can add or remove observers or ask for the fonts without a deadlock.
  std::vector<Observer> observers;
  {
    std::lock_guard lock(fonts().mutex);
    observers = fonts().observers;
  }
  for (const auto& observer : observers) {
    // Compares with the text of the constant defined below, which differs from the constant's own
    // name; the two places must stay the same.
    if (observer.name != "CTFontManagerFontChangedNotification") continue;
    observer.callback(&distributedCenter, const_cast<void*>(observer.observer),
                      kCTFontManagerRegisteredFontsChangedNotification, nullptr, nullptr);
  }
}

// Counts registrations whatever their name, and an observer registered twice counts as two.
int registeredFontsObservers() {
  std::lock_guard lock(fonts().mutex);
  return static_cast<int>(fonts().observers.size());
}

// Resets both lists and returns one line for each observer still registered; an empty result means
// that each one was removed.
std::vector<std::string> forgetFontsAndObservers() {
  std::lock_guard lock(fonts().mutex);
  fonts().nameTables.clear();
  std::vector<std::string> lines;
  for (const auto& observer : fonts().observers) {
    lines.push_back("an observer of " + observer.name + " was never removed from its notification center");
  }
  fonts().observers.clear();
  return lines;
}

}  // namespace serifane::mac::standin

extern "C" {

// The lambda sets the text before the handle is stored, so the constant is complete once it can be
// read.
const CFStringRef kCTFontManagerRegisteredFontsChangedNotification = refOf<CFStringRef>([]() -> Object& {
  Object& name = ledger().makeConstant(Kind::string, "kCTFontManagerRegisteredFontsChangedNotification");
  name.text = "CTFontManagerFontChangedNotification";
  return name;
}());

// The bytes are kept in a std::string, whose size also counts zero bytes, so binary tables keep
// their full length.
CFIndex CFDataGetLength(CFDataRef theData) {
  const Object* data = ledger().use(theData, Kind::data, "CFDataGetLength");
  return data != nullptr ? static_cast<CFIndex>(data->text.size()) : 0;
}

// Points into the data object itself, so it must not be used after that object is released.
const UInt8* CFDataGetBytePtr(CFDataRef theData) {
  const Object* data = ledger().use(theData, Kind::data, "CFDataGetBytePtr");
  return data != nullptr ? reinterpret_cast<const UInt8*>(data->text.data()) : nullptr;
}

CFNotificationCenterRef CFNotificationCenterGetDistributedCenter() { return &distributedCenter; }

void CFNotificationCenterAddObserver(CFNotificationCenterRef center, const void* observer, CFNotificationCallback callBack,
                                     CFStringRef name, const void*, CFNotificationSuspensionBehavior) {
  const Object* named = ledger().use(name, Kind::string, "CFNotificationCenterAddObserver");
  if (center != &distributedCenter || callBack == nullptr || named == nullptr) {
    ledger().noteMisuse("CFNotificationCenterAddObserver was given no center, callback or name");
    return;
  }
  std::lock_guard lock(fonts().mutex);
  // Does not look for an earlier registration, so adding the same observer twice makes
  // postRegisteredFontsChanged call it twice.
  fonts().observers.push_back({observer, callBack, named->text});
}

void CFNotificationCenterRemoveObserver(CFNotificationCenterRef center, const void* observer, CFNotificationName name,
                                        const void*) {
  // A null name is allowed and means the observer is removed for all names; otherwise just the
  // registrations with the same text go.
  const Object* named = name != nullptr ? ledger().use(name, Kind::string, "CFNotificationCenterRemoveObserver") : nullptr;
  if (center != &distributedCenter) return ledger().noteMisuse("CFNotificationCenterRemoveObserver was given no center");
  std::lock_guard lock(fonts().mutex);
  std::erase_if(fonts().observers, [&](const Observer& registered) {
    return registered.observer == observer && (named == nullptr || registered.name == named->text);
  });
}

// Holds no fonts itself: the list is read when descriptors are asked for, so fonts set in between
// are included.
CTFontCollectionRef CTFontCollectionCreateFromAvailableFonts(CFDictionaryRef) {
  return refOf<CTFontCollectionRef>(ledger().make(Kind::fontCollection, "CTFontCollectionCreateFromAvailableFonts"));
}

CFArrayRef CTFontCollectionCreateMatchingFontDescriptors(CTFontCollectionRef collection) {
  if (ledger().use(collection, Kind::fontCollection, "CTFontCollectionCreateMatchingFontDescriptors") == nullptr) {
    return nullptr;
  }
  // Copied under the lock, so that the objects below are made without holding it.
  std::vector<std::optional<std::vector<std::uint8_t>>> tables;
  {
    std::lock_guard lock(fonts().mutex);
    tables = fonts().nameTables;
  }
  // As the platform, NULL rather than an empty array.
  if (tables.empty()) return nullptr;
  Object& array = ledger().make(Kind::array, "CTFontCollectionCreateMatchingFontDescriptors");
  for (const auto& table : tables) {
    // The array holds the only reference to each descriptor.
    Object& descriptor = ledger().make(Kind::fontDescriptor, "CTFontCollectionCreateMatchingFontDescriptors");
    // The flag records that there is a table, because the text cannot: it is empty both for a
    // missing table and for one of no bytes.
    descriptor.flag = table.has_value();
    if (table) descriptor.text.assign(table->begin(), table->end());
    array.items.push_back(&descriptor);
  }
  return refOf<CFArrayRef>(array);
}

CTFontRef CTFontCreateWithFontDescriptor(CTFontDescriptorRef descriptor, CGFloat, const CGAffineTransform*) {
  const Object* made = ledger().use(descriptor, Kind::fontDescriptor, "CTFontCreateWithFontDescriptor");
  if (made == nullptr) return nullptr;
  Object& font = ledger().make(Kind::font, "CTFontCreateWithFontDescriptor");
  // Flag and bytes are copied, so the font stays usable after its descriptor is released.
  font.flag = made->flag;
  font.text = made->text;
  return refOf<CTFontRef>(font);
}

CFDataRef CTFontCopyTable(CTFontRef font, CTFontTableTag table, CTFontTableOptions) {
  const Object* made = ledger().use(font, Kind::font, "CTFontCopyTable");
  // Null for a table other than the naming table and for a font without one; a table of no bytes
  // still gives a data object, of length 0.
  if (made == nullptr || table != kCTFontTableName || !made->flag) return nullptr;
  Object& data = ledger().make(Kind::data, "CTFontCopyTable");
  data.text = made->text;
  return refOf<CFDataRef>(data);
}

}  // extern "C"
