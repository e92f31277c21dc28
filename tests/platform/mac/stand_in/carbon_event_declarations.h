#pragma once

// Our declarations of the part of the Carbon event manager (HIToolbox) that the macOS hot-key
// adapter calls, written from the documented signatures: the same names, argument and result
// types and constant values. Only the opaque types are our own; on the Mac the framework's headers
// are used instead. The test stand-in defines every function declared here, and nothing more exists.

#include "tests/platform/mac/stand_in/apple_declarations.h"

extern "C" {

using SInt32 = std::int32_t;
using OSStatus = SInt32;
using OSType = FourCharCode;
using OptionBits = UInt32;
using ItemCount = unsigned long;
using ByteCount = unsigned long;
using EventParamName = OSType;
using EventParamType = OSType;

struct StandInEvent;
struct StandInEventTarget;
struct StandInEventHandler;
struct StandInEventHandlerCall;
struct StandInEventHotKey;

using EventRef = StandInEvent*;
using EventTargetRef = StandInEventTarget*;
using EventHandlerRef = StandInEventHandler*;
using EventHandlerCallRef = StandInEventHandlerCall*;
using EventHotKeyRef = StandInEventHotKey*;

struct EventTypeSpec {
  OSType eventClass;
  UInt32 eventKind;
};

struct EventHotKeyID {
  OSType signature;
  UInt32 id;
};

using EventHandlerProcPtr = OSStatus (*)(EventHandlerCallRef inHandlerCallRef, EventRef inEvent, void* inUserData);
using EventHandlerUPP = EventHandlerProcPtr;

enum : OSStatus {
  noErr = 0,
  paramErr = -50,
  eventParameterNotFoundErr = -9870,
  eventNotHandledErr = -9874,
  eventHotKeyExistsErr = -9878,
};

// The four characters 'keyb', '----' and 'hkid'.
enum : OSType { kEventClassKeyboard = 0x6B657962 };
enum : UInt32 { kEventHotKeyPressed = 5 };
enum : EventParamName { kEventParamDirectObject = 0x2D2D2D2D };
enum : EventParamType { typeEventHotKeyID = 0x686B6964 };
enum : OptionBits { kEventHotKeyNoOptions = 0, kEventHotKeyExclusive = 1 << 0 };

// In C++ on the Mac an inline function that returns its argument.
inline EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr userRoutine) { return userRoutine; }

EventTargetRef GetApplicationEventTarget();
OSStatus InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler, ItemCount inNumTypes,
                             const EventTypeSpec* inList, void* inUserData, EventHandlerRef* outRef);
OSStatus RemoveEventHandler(EventHandlerRef inHandlerRef);
OSStatus GetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inDesiredType,
                           EventParamType* outActualType, ByteCount inBufferSize, ByteCount* outActualSize,
                           void* outData);
OSStatus RegisterEventHotKey(UInt32 inHotKeyCode, UInt32 inHotKeyModifiers, EventHotKeyID inHotKeyID,
                             EventTargetRef inTarget, OptionBits inOptions, EventHotKeyRef* outRef);
OSStatus UnregisterEventHotKey(EventHotKeyRef inHotKey);

}  // extern "C"
