/*
 * Gives the adapters a C-linkage interface of opaque handles, plain structs, enums and function
 * declarations, with no behaviour of its own. Most handle types point to a distinct incomplete
 * struct, so the compiler refuses a string where an array is wanted, while CFTypeRef is a bare
 * const void* that takes them all. By Core Foundation's naming rule, a result of a Create or Copy
 * function belongs to the caller, who must pass it to CFRelease, and a result of a Get function is
 * borrowed. Most accessibility requests on an element return an AXError and hand any result back
 * through a pointer.
 */
#pragma once

// Our declarations of the part of Apple's C interface that the macOS accessibility, defaults and
// font-names adapters call, written from the documented signatures: the same names, argument and result
// types and constant values, so the adapters' source compiles here unchanged. Only the opaque
// types are our own; on the Mac the frameworks' headers are used instead. The test stand-in
// (stand_in.h) defines every function and constant declared here, and nothing more exists.

#include <sys/types.h>

#include <cstdint>

extern "C" {

using Boolean = unsigned char;
using UInt8 = std::uint8_t;
using UInt32 = std::uint32_t;
using CFIndex = long;
using CFTypeID = unsigned long;

// Opaque objects, all reference-counted Core Foundation objects.
struct StandInAllocator;
struct StandInString;
struct StandInNumber;
struct StandInBoolean;
struct StandInArray;
struct StandInDictionary;
struct StandInUIElement;
struct StandInAXValue;
struct StandInData;
struct StandInNotificationCenter;
struct StandInFont;
struct StandInFontDescriptor;
struct StandInFontCollection;

using CFTypeRef = const void*;
using CFPropertyListRef = CFTypeRef;
using CFAllocatorRef = const StandInAllocator*;
using CFStringRef = const StandInString*;
using CFNumberRef = const StandInNumber*;
using CFBooleanRef = const StandInBoolean*;
using CFArrayRef = const StandInArray*;
using CFDictionaryRef = const StandInDictionary*;
using AXUIElementRef = const StandInUIElement*;
using AXValueRef = const StandInAXValue*;
using CFDataRef = const StandInData*;
using CFNotificationCenterRef = StandInNotificationCenter*;
using CFNotificationName = CFStringRef;
using CTFontRef = const StandInFont*;
using CTFontDescriptorRef = const StandInFontDescriptor*;
using CTFontCollectionRef = const StandInFontCollection*;

// Covers length units starting at location, so {0, 5} means units 0 to 4. For strings the units
// are UTF-16 units, not bytes.
struct CFRange {
  CFIndex location;
  CFIndex length;
};
// AXValueGetValue writes this struct through a void*, so the caller's variable must really have
// the type named by the tag it passes.
struct CGPoint {
  double x;
  double y;
};
struct CGSize {
  double width;
  double height;
};
struct CGRect {
  CGPoint origin;
  CGSize size;
};
using CGFloat = double;
struct CGAffineTransform {
  CGFloat a, b, c, d, tx, ty;
};

using CFStringEncoding = UInt32;
// The fixed underlying type lets the enumerator be passed as a CFStringEncoding without a cast.
// The string functions that take an encoding refuse any other value.
enum CFStringBuiltInEncodings : CFStringEncoding { kCFStringEncodingUTF8 = 0x08000100 };

// Tells CFNumberGetValue what its void* points to; with this tag it must be a double.
enum CFNumberType : CFIndex { kCFNumberDoubleType = 13 };

enum CFNotificationSuspensionBehavior : CFIndex {
  CFNotificationSuspensionBehaviorDrop = 1,
  CFNotificationSuspensionBehaviorCoalesce = 2,
  CFNotificationSuspensionBehaviorHold = 3,
  CFNotificationSuspensionBehaviorDeliverImmediately = 4,
};
using CFNotificationCallback = void (*)(CFNotificationCenterRef center, void* observer, CFNotificationName name,
                                       const void* object, CFDictionaryRef userInfo);

using FourCharCode = UInt32;
using CTFontTableTag = FourCharCode;
// The four characters 'name'.
enum : CTFontTableTag { kCTFontTableName = 0x6E616D65 };
using CTFontTableOptions = UInt32;
enum : CTFontTableOptions { kCTFontTableOptionNoOptions = 0 };

// The fixed 32-bit type means a variable can also hold a number that has no enumerator here, such
// as -25203, so a switch over it needs a default.
enum AXError : std::int32_t {
  kAXErrorSuccess = 0,
  kAXErrorFailure = -25200,
  kAXErrorIllegalArgument = -25201,
  kAXErrorInvalidUIElement = -25202,
  kAXErrorCannotComplete = -25204,
  kAXErrorAttributeUnsupported = -25205,
  kAXErrorActionUnsupported = -25206,
  kAXErrorAPIDisabled = -25211,
  kAXErrorNoValue = -25212,
};

using AXCopyMultipleAttributeOptions = UInt32;

// The tag of the content of an AXValueRef. AXValueGetType reports it, and AXValueGetValue succeeds
// just when it is given the same tag.
enum AXValueType : UInt32 {
  kAXValueTypeIllegal = 0,
  kAXValueTypeCGPoint = 1,
  kAXValueTypeCGSize = 2,
  kAXValueTypeCGRect = 3,
  kAXValueTypeCFRange = 4,
  kAXValueTypeAXError = 5,
};

// Only their addresses are passed: the callbacks that retain and release CF objects.
struct CFArrayCallBacks;
struct CFDictionaryKeyCallBacks;
struct CFDictionaryValueCallBacks;
// Recognised by address: CFArrayCreate compares the pointer it gets with the address of this
// object, so a copy of the struct would be refused.
extern const CFArrayCallBacks kCFTypeArrayCallBacks;
extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

extern const CFAllocatorRef kCFAllocatorDefault;
extern const CFBooleanRef kCFBooleanTrue;
extern const CFBooleanRef kCFBooleanFalse;
// The key for the options of AXIsProcessTrustedWithOptions; the value stored under it must be a
// CFBoolean.
extern const CFStringRef kAXTrustedCheckOptionPrompt;
extern const CFStringRef kCTFontManagerRegisteredFontsChangedNotification;

// Core Foundation: objects.
CFTypeRef CFRetain(CFTypeRef cf);
void CFRelease(CFTypeRef cf);
CFTypeID CFGetTypeID(CFTypeRef cf);
// Compares content, not just identity: two separately made strings of the same text are equal,
// while objects of different kinds are not.
Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2);
// The type of the null object that stands for an absent value inside a collection.
CFTypeID CFNullGetTypeID();

// Strings.
CFTypeID CFStringGetTypeID();
// Returns null when the bytes are not valid in the encoding, so the result must be checked before
// use. The length is in bytes and no terminating zero is needed.
CFStringRef CFStringCreateWithBytes(CFAllocatorRef alloc, const UInt8* bytes, CFIndex numBytes,
                                    CFStringEncoding encoding, Boolean isExternalRepresentation);
// Counts UTF-16 units: "é" is 1 here but 2 bytes in UTF-8, and a character beyond U+FFFF is 2 here
// but 4 bytes.
CFIndex CFStringGetLength(CFStringRef theString);
// Returns the number of UTF-16 units converted, while the number of bytes goes to usedBufLen. A
// null buffer just measures, so a caller can ask for the size first and then call again with a
// buffer that fits.
CFIndex CFStringGetBytes(CFStringRef theString, CFRange range, CFStringEncoding encoding, UInt8 lossByte,
                         Boolean isExternalRepresentation, UInt8* buffer, CFIndex maxBufLen, CFIndex* usedBufLen);

// Numbers and Booleans.
CFTypeID CFNumberGetTypeID();
Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr);
CFTypeID CFBooleanGetTypeID();
Boolean CFBooleanGetValue(CFBooleanRef boolean);

// Arrays and dictionaries.
CFTypeID CFArrayGetTypeID();
CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex numValues,
                         const CFArrayCallBacks* callBacks);
CFIndex CFArrayGetCount(CFArrayRef theArray);
// The item is borrowed and lives as long as the array holds it; a caller that keeps it longer must
// retain it.
const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx);
CFDictionaryRef CFDictionaryCreate(CFAllocatorRef allocator, const void** keys, const void** values,
                                   CFIndex numValues, const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks);

// Data.
CFIndex CFDataGetLength(CFDataRef theData);
const UInt8* CFDataGetBytePtr(CFDataRef theData);

// Notifications.
CFNotificationCenterRef CFNotificationCenterGetDistributedCenter();
// The observer pointer is handed back to the callback and is also what
// CFNotificationCenterRemoveObserver matches, so the same pointer must be used for both.
void CFNotificationCenterAddObserver(CFNotificationCenterRef center, const void* observer,
                                     CFNotificationCallback callBack, CFStringRef name, const void* object,
                                     CFNotificationSuspensionBehavior suspensionBehavior);
void CFNotificationCenterRemoveObserver(CFNotificationCenterRef center, const void* observer, CFNotificationName name,
                                        const void* object);

// Core Text: the available fonts and their tables.
CTFontCollectionRef CTFontCollectionCreateFromAvailableFonts(CFDictionaryRef options);
// Can return null when no font is available, which callers must tell apart from an array.
CFArrayRef CTFontCollectionCreateMatchingFontDescriptors(CTFontCollectionRef collection);
CTFontRef CTFontCreateWithFontDescriptor(CTFontDescriptorRef descriptor, CGFloat size, const CGAffineTransform* matrix);
CFDataRef CTFontCopyTable(CTFontRef font, CTFontTableTag table, CTFontTableOptions options);

// Preferences.
CFPropertyListRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID);
void CFPreferencesSetAppValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID);
Boolean CFPreferencesAppSynchronize(CFStringRef applicationID);

// Accessibility.
Boolean AXIsProcessTrusted();
Boolean AXIsProcessTrustedWithOptions(CFDictionaryRef options);
CFTypeID AXUIElementGetTypeID();
AXUIElementRef AXUIElementCreateApplication(pid_t pid);
AXError AXUIElementSetMessagingTimeout(AXUIElementRef element, float timeoutInSeconds);
// The value may be set even when the result is an error, so a caller must look at the pointer, not
// just the error, to know whether there is something to release.
AXError AXUIElementCopyAttributeValue(AXUIElementRef element, CFStringRef attribute, CFTypeRef* value);
// Without options, an attribute that fails does not fail the call: its place in the array holds an
// AXValue of type kAXValueTypeAXError, or the null object when there is no value.
AXError AXUIElementCopyMultipleAttributeValues(AXUIElementRef element, CFArrayRef attributes,
                                               AXCopyMultipleAttributeOptions options, CFArrayRef* values);
AXError AXUIElementPerformAction(AXUIElementRef element, CFStringRef action);
CFTypeID AXValueGetTypeID();
AXValueType AXValueGetType(AXValueRef value);
Boolean AXValueGetValue(AXValueRef value, AXValueType theType, void* valuePtr);

}  // extern "C"
