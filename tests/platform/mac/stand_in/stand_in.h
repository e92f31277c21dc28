#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility.h"
#include "platform/hot_keys.h"
#include "tests/platform/mac/stand_in/apple_declarations.h"
#include "tests/platform/mac/stand_in/carbon_event_declarations.h"

// The stand-in of Apple's C interface that the macOS adapters run over in the tests here: its
// accessibility functions answer from an accessibility of the simulation, its preferences are kept
// in memory, and every Core Foundation object it makes is counted. At the end of each test every
// object made must have been released exactly once: one left holding a reference, one released
// too often and one used after its last release each fail the test.
namespace serifane::mac::standin {

// While it lives, the accessibility functions answer from `simulated` (the innermost one, when
// several live at once). Elements keep answering from the one that made them, which must live as
// long as they are used.
class AccessibilityBackend final {
 public:
  explicit AccessibilityBackend(platform::Accessibility& simulated);
  ~AccessibilityBackend();
  AccessibilityBackend(const AccessibilityBackend&) = delete;
  AccessibilityBackend& operator=(const AccessibilityBackend&) = delete;

 private:
  platform::Accessibility& simulated_;
};

// While it lives, the Carbon event manager's hot keys are those of `simulated` (the innermost one,
// when several live at once): registering and unregistering go to it, and the presses it tells of
// reach the handlers installed on the application's event target.
class HotKeysBackend final {
 public:
  explicit HotKeysBackend(platform::HotKeys& simulated);
  ~HotKeysBackend();
  HotKeysBackend(const HotKeysBackend&) = delete;
  HotKeysBackend& operator=(const HotKeysBackend&) = delete;

 private:
  platform::HotKeys& simulated_;
};

// How many handlers are installed on the application's event target.
int installedEventHandlers();
// The options each hot key registered now was registered with, in the order of registration.
std::vector<OptionBits> registeredHotKeyOptions();

// A stored preference value as the tests plant and inspect it, for a value of any type.
struct PreferenceValue {
  enum class Type { missing, string, number, boolean, array } type = Type::missing;
  std::string text;
  double number = 0;
  bool flag = false;
  std::vector<PreferenceValue> items;

  static PreferenceValue ofString(std::string text);
  static PreferenceValue ofNumber(double number);
  static PreferenceValue ofBoolean(bool flag);
  static PreferenceValue ofArray(std::vector<PreferenceValue> items);
  static PreferenceValue ofStrings(const std::vector<std::string>& texts);
  friend bool operator==(const PreferenceValue&, const PreferenceValue&) = default;
};

// The preferences kept in memory, by application identifier and key, as a test sees them.
void storePreference(const std::string& application, const std::string& key, const PreferenceValue& value);
PreferenceValue storedPreference(const std::string& application, const std::string& key);
// How often the preferences of an application were synchronised; the next `count` fail.
int synchronisations(const std::string& application);
void failNextSynchronisations(const std::string& application, int count);

// The fonts Core Text makes available, each given by the bytes of its naming table, or by none for a
// font without one. None until a test sets them; the end of a test forgets them.
void setAvailableFonts(std::vector<std::optional<std::vector<std::uint8_t>>> nameTables);
// The system's announcement that fonts were installed or removed: every observer of
// kCTFontManagerRegisteredFontsChangedNotification on the distributed center is called, on the
// calling thread.
void postRegisteredFontsChanged();
// How many observers of that notification are registered.
int registeredFontsObservers();

// What is wrong at this moment: misuses noted, then objects still holding references.
std::vector<std::string> problems();
// How many objects were made since the test began.
std::size_t objectsMade();
// Ends a test: the preferences give up their values, the available fonts, event handlers and hot
// keys are forgotten, the problems found are returned (an observer still registered, a handler
// never removed and a hot key never unregistered among them), and every object is forgotten.
std::vector<std::string> finishTest();
// Makes every test of the program fail when finishTest finds a problem after it. Call once, after
// the test framework was initialised.
void checkReferencesAfterEveryTest();

}  // namespace serifane::mac::standin
