#include "tests/platform/mac/stand_in/stand_in.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_hot_keys.h"

#include <functional>
#include <string>

// The stand-in's own guard: each way a Core Foundation reference, an event handler or a hot key can
// go wrong is reported, so that the adapter tests, which pass when nothing is reported, can be
// trusted.
namespace serifane::mac::standin {
namespace {

CFStringRef makeString(const char* text) {
  return CFStringCreateWithBytes(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(text),
                                 static_cast<CFIndex>(std::char_traits<char>::length(text)), kCFStringEncodingUTF8,
                                 false);
}

OSStatus handlesEverything(EventHandlerCallRef, EventRef, void*) { return noErr; }

TEST(StandIn, ReportsEveryWayAReferenceGoesWrong) {
  const struct {
    const char* name;
    std::function<void()> misuse;
    const char* reported;
  } rows[] = {
      {"a string never released", [] { makeString("AXRole"); },
       "CFString made by CFStringCreateWithBytes (\"AXRole\") still holds 1 reference(s)"},
      {"a string released twice",
       [] {
         CFStringRef text = makeString("AXTitle");
         CFRelease(text);
         CFRelease(text);
       },
       "CFRelease released the CFString made by CFStringCreateWithBytes (\"AXTitle\") once too often"},
      {"a string read after its release",
       [] {
         CFStringRef text = makeString("AXValue");
         CFRelease(text);
         CFStringGetLength(text);
       },
       "CFStringGetLength was given the CFString made by CFStringCreateWithBytes (\"AXValue\") after its last release"},
      {"a release of NULL, which crashes on the Mac", [] { CFRelease(nullptr); }, "CFRelease was given NULL"},
      {"an array that would not retain its items",
       [] {
         CFStringRef text = makeString("Arial");
         const void* items[] = {text};
         CFArrayCreate(kCFAllocatorDefault, items, 1, nullptr);
         CFRelease(text);
       },
       "CFArrayCreate was not given kCFTypeArrayCallBacks"},
      {"an item of an array kept after the array went",
       [] {
         CFStringRef text = makeString("Songti");
         const void* items[] = {text};
         CFArrayRef array = CFArrayCreate(kCFAllocatorDefault, items, 1, &kCFTypeArrayCallBacks);
         CFRetain(CFArrayGetValueAtIndex(array, 0));
         CFRelease(array);
         CFRelease(text);
       },
       "CFString made by CFStringCreateWithBytes (\"Songti\") still holds 1 reference(s)"},
      {"a value of the wrong type", [] { CFBooleanGetValue(reinterpret_cast<CFBooleanRef>(makeString("true"))); },
       "CFBooleanGetValue was given a CFString where it takes a CFBoolean"},
      {"an event handler never removed",
       [] {
         const EventTypeSpec pressed{kEventClassKeyboard, kEventHotKeyPressed};
         InstallEventHandler(GetApplicationEventTarget(), handlesEverything, 1, &pressed, nullptr, nullptr);
       },
       "1 event handler(s) never removed from the application's event target"},
      {"an event handler removed twice",
       [] {
         const EventTypeSpec pressed{kEventClassKeyboard, kEventHotKeyPressed};
         EventHandlerRef handler = nullptr;
         InstallEventHandler(GetApplicationEventTarget(), handlesEverything, 1, &pressed, nullptr, &handler);
         RemoveEventHandler(handler);
         RemoveEventHandler(handler);
       },
       "RemoveEventHandler was given a handler that is not installed"},
      {"a hot key registered with no system to hold it",
       [] {
         EventHotKeyRef hotKey = nullptr;
         RegisterEventHotKey(0x03, 0x1900, EventHotKeyID{0x54594C4D, 1}, GetApplicationEventTarget(), 0, &hotKey);
       },
       "RegisterEventHotKey was not given the application's target and a place for the hot key"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.misuse();
    bool found = false;
    for (const auto& problem : finishTest()) found = found || problem.find(row.reported) != std::string::npos;
    EXPECT_TRUE(found) << "expected a report containing: " << row.reported;
  }
}

TEST(StandIn, ReportsAHotKeyNeverUnregisteredOrUnregisteredTwice) {
  sim::SimHotKeys system;
  HotKeysBackend backend(system);
  EventHotKeyRef first = nullptr;
  EventHotKeyRef second = nullptr;
  ASSERT_EQ(RegisterEventHotKey(0x03, 0x1900, EventHotKeyID{0x54594C4D, 1}, GetApplicationEventTarget(),
                                kEventHotKeyExclusive, &first),
            noErr);
  ASSERT_EQ(RegisterEventHotKey(0x11, 0x1900, EventHotKeyID{0x54594C4D, 2}, GetApplicationEventTarget(),
                                kEventHotKeyExclusive, &second),
            noErr);
  EXPECT_EQ(UnregisterEventHotKey(first), noErr);
  EXPECT_EQ(UnregisterEventHotKey(first), paramErr);
  const auto found = finishTest();
  EXPECT_EQ(found, (std::vector<std::string>{"UnregisterEventHotKey was given a hot key that is not registered",
                                             "1 hot key(s) never unregistered"}));
}

TEST(StandIn, BalancedReferencesReportNothing) {
  CFStringRef text = makeString("字体系列");
  const void* items[] = {text};
  CFArrayRef array = CFArrayCreate(kCFAllocatorDefault, items, 1, &kCFTypeArrayCallBacks);
  CFRelease(text);
  EXPECT_EQ(CFGetTypeID(CFArrayGetValueAtIndex(array, 0)), CFStringGetTypeID());
  CFRetain(kCFBooleanTrue);
  CFRelease(array);
  EXPECT_EQ(objectsMade(), 2u);
  EXPECT_TRUE(problems().empty());
}

}  // namespace
}  // namespace serifane::mac::standin
