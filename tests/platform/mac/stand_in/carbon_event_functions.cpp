// The stand-in's Carbon event manager: hot keys registered with the simulated system's hot keys of
// the innermost live backend, and handlers on the application's event target, which hear the
// presses of that system. Handlers and hot keys are kept until the test ends, so that one removed
// or unregistered twice is caught; one never removed or unregistered is reported.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/mac/stand_in/carbon_event_declarations.h"
#include "tests/platform/mac/stand_in/objects.h"
#include "tests/platform/mac/stand_in/stand_in.h"

using serifane::mac::standin::ledger;
namespace platform = serifane::platform;

struct StandInEventTarget {
  int unused;
};

struct StandInEventHandler {
  EventHandlerUPP handler;
  void* userData;
  bool removed = false;
};

struct StandInEventHotKey {
  EventHotKeyID id;
  OptionBits options;
  platform::HotKeyRef simulated;
  bool unregistered = false;
};

// A press of a hot key, as the system hands it to the handlers.
struct StandInEvent {
  EventHotKeyID pressed;
};

namespace {

StandInEventTarget applicationTarget{0};

struct CarbonEvents {
  std::vector<platform::HotKeys*> backends;
  std::vector<std::unique_ptr<StandInEventHandler>> handlers;
  std::vector<std::unique_ptr<StandInEventHotKey>> hotKeys;
};

CarbonEvents& carbon() {
  static CarbonEvents instance;
  return instance;
}

// The simulated system calls this with the id the stand-in registered a hot key under: its
// index among the hot keys of the test.
void deliverPress(platform::HotKeyId index) {
  if (index >= carbon().hotKeys.size()) return;
  StandInEvent event{carbon().hotKeys[index]->id};
  // As the system does, the handler installed last hears it first, and the next one only when it
  // did not handle it. A handler may remove itself as it runs.
  std::vector<StandInEventHandler*> live;
  for (const auto& handler : carbon().handlers) {
    if (!handler->removed) live.push_back(handler.get());
  }
  for (auto it = live.rbegin(); it != live.rend(); ++it) {
    if ((*it)->handler(nullptr, &event, (*it)->userData) != eventNotHandledErr) return;
  }
}

}  // namespace

namespace serifane::mac::standin {

HotKeysBackend::HotKeysBackend(platform::HotKeys& simulated) : simulated_(simulated) {
  carbon().backends.push_back(&simulated_);
  simulated_.setPressHandler(deliverPress);
}

HotKeysBackend::~HotKeysBackend() {
  simulated_.setPressHandler(nullptr);
  std::erase(carbon().backends, &simulated_);
}

int installedEventHandlers() {
  return static_cast<int>(std::count_if(carbon().handlers.begin(), carbon().handlers.end(),
                                        [](const auto& handler) { return !handler->removed; }));
}

std::vector<OptionBits> registeredHotKeyOptions() {
  std::vector<OptionBits> options;
  for (const auto& hotKey : carbon().hotKeys) {
    if (!hotKey->unregistered) options.push_back(hotKey->options);
  }
  return options;
}

std::vector<std::string> forgetHandlersAndHotKeys() {
  std::vector<std::string> lines;
  if (const int handlers = installedEventHandlers(); handlers > 0) {
    lines.push_back(std::to_string(handlers) + " event handler(s) never removed from the application's event target");
  }
  if (const auto held = registeredHotKeyOptions().size(); held > 0) {
    lines.push_back(std::to_string(held) + " hot key(s) never unregistered");
  }
  carbon().handlers.clear();
  carbon().hotKeys.clear();
  return lines;
}

}  // namespace serifane::mac::standin

extern "C" {

EventTargetRef GetApplicationEventTarget() { return &applicationTarget; }

OSStatus InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler, ItemCount inNumTypes,
                             const EventTypeSpec* inList, void* inUserData, EventHandlerRef* outRef) {
  const auto pressed = [](const EventTypeSpec& type) {
    return type.eventClass == kEventClassKeyboard && type.eventKind == kEventHotKeyPressed;
  };
  const bool hearsHotKeys = inList != nullptr && std::any_of(inList, inList + inNumTypes, pressed);
  if (inTarget != &applicationTarget || inHandler == nullptr || !hearsHotKeys) {
    ledger().noteMisuse("InstallEventHandler was not given a handler of hot-key presses on the application's target");
    return paramErr;
  }
  carbon().handlers.push_back(std::make_unique<StandInEventHandler>(StandInEventHandler{inHandler, inUserData}));
  if (outRef != nullptr) *outRef = carbon().handlers.back().get();
  return noErr;
}

OSStatus RemoveEventHandler(EventHandlerRef inHandlerRef) {
  const auto found = std::find_if(carbon().handlers.begin(), carbon().handlers.end(),
                                  [&](const auto& handler) { return handler.get() == inHandlerRef; });
  if (found == carbon().handlers.end() || (*found)->removed) {
    ledger().noteMisuse("RemoveEventHandler was given a handler that is not installed");
    return paramErr;
  }
  (*found)->removed = true;
  return noErr;
}

OSStatus GetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inDesiredType,
                           EventParamType* outActualType, ByteCount inBufferSize, ByteCount* outActualSize,
                           void* outData) {
  if (inEvent == nullptr) {
    ledger().noteMisuse("GetEventParameter was given no event");
    return paramErr;
  }
  if (inName != kEventParamDirectObject || inDesiredType != typeEventHotKeyID) return eventParameterNotFoundErr;
  if (outActualType != nullptr) *outActualType = typeEventHotKeyID;
  if (outActualSize != nullptr) *outActualSize = sizeof(EventHotKeyID);
  if (outData == nullptr) return noErr;
  if (inBufferSize < sizeof(EventHotKeyID)) {
    ledger().noteMisuse("GetEventParameter was given a buffer too small for an EventHotKeyID");
    return paramErr;
  }
  std::memcpy(outData, &inEvent->pressed, sizeof(EventHotKeyID));
  return noErr;
}

OSStatus RegisterEventHotKey(UInt32 inHotKeyCode, UInt32 inHotKeyModifiers, EventHotKeyID inHotKeyID,
                             EventTargetRef inTarget, OptionBits inOptions, EventHotKeyRef* outRef) {
  if (inTarget != &applicationTarget || outRef == nullptr || carbon().backends.empty()) {
    ledger().noteMisuse("RegisterEventHotKey was not given the application's target and a place for the hot key");
    return paramErr;
  }
  const auto index = static_cast<platform::HotKeyId>(carbon().hotKeys.size());
  platform::HotKeyRef simulated = 0;
  const OSStatus status =
      carbon().backends.back()->registerHotKey({inHotKeyCode, inHotKeyModifiers}, index, simulated);
  if (status != noErr) return status;
  carbon().hotKeys.push_back(
      std::make_unique<StandInEventHotKey>(StandInEventHotKey{inHotKeyID, inOptions, simulated}));
  *outRef = carbon().hotKeys.back().get();
  return noErr;
}

OSStatus UnregisterEventHotKey(EventHotKeyRef inHotKey) {
  const auto found = std::find_if(carbon().hotKeys.begin(), carbon().hotKeys.end(),
                                  [&](const auto& hotKey) { return hotKey.get() == inHotKey; });
  if (found == carbon().hotKeys.end() || (*found)->unregistered || carbon().backends.empty()) {
    ledger().noteMisuse("UnregisterEventHotKey was given a hot key that is not registered");
    return paramErr;
  }
  (*found)->unregistered = true;
  return carbon().backends.back()->unregisterHotKey((*found)->simulated);
}

}  // extern "C"
