// The stand-in's Core Foundation: objects, strings, numbers, Booleans, arrays and dictionaries,
// each function checking what it is given as the platform would need it to be.
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "tests/platform/mac/stand_in/objects.h"

using serifane::mac::standin::Kind;
using serifane::mac::standin::ledger;
using serifane::mac::standin::Object;
using serifane::mac::standin::refOf;

// Completes the type that the header leaves incomplete, so an object of it can be defined below.
// Its address is what matters; the member is not read.
struct CFArrayCallBacks {
  int unused;
};
struct CFDictionaryKeyCallBacks {
  int unused;
};
struct CFDictionaryValueCallBacks {
  int unused;
};

namespace {

// Returns a changeable reference, because the helpers below fill in the content after the constant
// is made.
Object& constant(Kind kind, const char* name) { return ledger().makeConstant(kind, name); }

Object& booleanConstant(bool value, const char* name) {
  Object& object = constant(Kind::boolean, name);
  object.flag = value;
  return object;
}

// The text is the content that callers can read and compare, while the name labels the object; the
// two need not be the same.
Object& stringConstant(const char* text, const char* name) {
  Object& object = constant(Kind::string, name);
  object.text = text;
  return object;
}

// The number of UTF-16 units of a well-formed UTF-8 text, as Core Foundation counts characters.
CFIndex utf16Length(const std::string& text) {
  CFIndex units = 0;
  // There is no step in the loop header because U8_NEXT_UNSAFE moves i past the character it
  // reads. The macro checks neither bounds nor validity, hence the need for well-formed text. For
  // "a" followed by an emoji, 5 bytes give 1 + 2 = 3 units.
  for (std::size_t i = 0; i < text.size();) {
    UChar32 c;
    U8_NEXT_UNSAFE(text.data(), i, c);
    units += U16_LENGTH(c);
  }
  return units;
}

// A length of 0 is well formed and the bytes are then not read, so they may be null.
bool isWellFormedUtf8(const UInt8* bytes, CFIndex length) {
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, static_cast<int32_t>(length), c);
    // U8_NEXT reports an ill-formed sequence, including one cut off by the end of the bytes, as a
    // negative code point.
    if (c < 0) return false;
  }
  return true;
}

// Declared ahead because allEqual and equal call each other to compare nested collections.
bool equal(const Object& a, const Object& b);

// The form of std::equal with both ends gives false for lists of different length instead of
// reading past the shorter one.
bool allEqual(const std::vector<const Object*>& a, const std::vector<const Object*>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Object* x, const Object* y) { return equal(*x, *y); });
}

bool equal(const Object& a, const Object& b) {
  // Besides saving work, this makes a font, descriptor, collection or allocator equal to itself,
  // since the switch below answers false for those kinds.
  if (&a == &b) return true;
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Kind::string: return a.text == b.text;
    case Kind::number: return a.number == b.number;
    case Kind::boolean: return a.flag == b.flag;
    case Kind::array: return allEqual(a.items, b.items);
    case Kind::dictionary: return allEqual(a.items, b.items) && allEqual(a.values, b.values);
    // Elements of different backends are not equal; within one backend, the simulated
    // accessibility decides whether two references mean the same element.
    case Kind::element: return a.backend == b.backend && a.backend->isEqual(a.element, b.element);
    case Kind::axValue: return a.box.type == b.box.type && a.box.payload == b.box.payload;
    case Kind::data: return a.text == b.text;
    case Kind::null: return true;
    case Kind::allocator:
    case Kind::font:
    case Kind::fontDescriptor:
    case Kind::fontCollection: return false;
  }
  // The cases above all return; this covers a kind that has no case.
  return false;
}

}  // namespace

extern "C" {

// The header's extern declaration gives this const object external linkage; without it, a const at
// namespace scope would be private to this file.
const CFArrayCallBacks kCFTypeArrayCallBacks{0};
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks{0};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks{0};

// These handles are set by code that runs at program start, in no fixed order relative to the
// globals of other source files, so the initialiser of a global elsewhere must not read them.
const CFAllocatorRef kCFAllocatorDefault = refOf<CFAllocatorRef>(constant(Kind::allocator, "kCFAllocatorDefault"));
const CFBooleanRef kCFBooleanTrue = refOf<CFBooleanRef>(booleanConstant(true, "kCFBooleanTrue"));
const CFBooleanRef kCFBooleanFalse = refOf<CFBooleanRef>(booleanConstant(false, "kCFBooleanFalse"));
const CFStringRef kAXTrustedCheckOptionPrompt =
    refOf<CFStringRef>(stringConstant("AXTrustedCheckOptionPrompt", "kAXTrustedCheckOptionPrompt"));

CFTypeRef CFRetain(CFTypeRef cf) {
  // The reference is added just when the ledger knows the object, but the pointer is returned
  // either way, as callers use the result in place of the argument.
  if (const Object* object = ledger().useAny(cf, "CFRetain")) ledger().retain(*object);
  return cf;
}

void CFRelease(CFTypeRef cf) { ledger().release(cf, "CFRelease"); }

CFTypeID CFGetTypeID(CFTypeRef cf) {
  const Object* object = ledger().useAny(cf, "CFGetTypeID");
  // 0 is the answer for an object the ledger does not accept.
  return object != nullptr ? serifane::mac::standin::typeIdOf(object->kind) : 0;
}

Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2) {
  // Both arguments are looked up before the result is formed, so a bad second one is checked even
  // when the first is bad too.
  const Object* a = ledger().useAny(cf1, "CFEqual");
  const Object* b = ledger().useAny(cf2, "CFEqual");
  return a != nullptr && b != nullptr && equal(*a, *b);
}

CFTypeID CFNullGetTypeID() { return serifane::mac::standin::typeIdOf(Kind::null); }

CFTypeID CFStringGetTypeID() { return serifane::mac::standin::typeIdOf(Kind::string); }

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex numBytes, CFStringEncoding encoding,
                                    Boolean isExternalRepresentation) {
  // These are mistakes of the caller and are noted as misuse, unlike ill-formed bytes below, which
  // are an ordinary outcome and just give null.
  if (encoding != kCFStringEncodingUTF8 || isExternalRepresentation || numBytes < 0 ||
      (bytes == nullptr && numBytes > 0)) {
    ledger().noteMisuse("CFStringCreateWithBytes was asked for something other than plain UTF-8");
    return nullptr;
  }
  // As on the platform: bytes that are not UTF-8 make no string.
  if (!isWellFormedUtf8(bytes, numBytes)) return nullptr;
  std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(numBytes));
  // The label is built from the text here, so this has to come before the text is moved into the
  // object.
  Object& object = ledger().make(Kind::string, "CFStringCreateWithBytes (\"" + text + "\")");
  object.text = std::move(text);
  return refOf<CFStringRef>(object);
}

CFIndex CFStringGetLength(CFStringRef theString) {
  const Object* object = ledger().use(theString, Kind::string, "CFStringGetLength");
  return object != nullptr ? utf16Length(object->text) : 0;
}

CFIndex CFStringGetBytes(CFStringRef theString, CFRange range, CFStringEncoding encoding, UInt8,
                         Boolean isExternalRepresentation, UInt8* buffer, CFIndex maxBufLen, CFIndex* usedBufLen) {
  const Object* object = ledger().use(theString, Kind::string, "CFStringGetBytes");
  if (object == nullptr) return 0;
  // The length must be that of CFStringGetLength, in UTF-16 units: for "é" it is 1, and passing
  // its 2 bytes would be noted as misuse.
  if (range.location != 0 || range.length != utf16Length(object->text) || encoding != kCFStringEncodingUTF8 ||
      isExternalRepresentation) {
    ledger().noteMisuse("CFStringGetBytes was asked for less than the whole string or for other than plain UTF-8");
    return 0;
  }
  // Whole characters only, as many as the buffer holds; without a buffer, all of them.
  const std::string& text = object->text;
  // Two counts run side by side: used is in UTF-8 bytes, for the buffer, and converted in UTF-16
  // units, for the result.
  std::size_t used = 0;
  CFIndex converted = 0;
  while (used < text.size()) {
    std::size_t next = used;
    UChar32 c;
    U8_NEXT_UNSAFE(text.data(), next, c);
    // next is already past the character, so stopping here leaves out one that would be cut. For
    // "aé", 3 bytes, and room for 2, "a" ends at 1 and fits, "é" ends at 3 and does not: 1 byte
    // and 1 unit are reported.
    if (buffer != nullptr && static_cast<CFIndex>(next) > maxBufLen) break;
    converted += U16_LENGTH(c);
    used = next;
  }
  // No terminating zero is added; the caller has to go by usedBufLen.
  if (buffer != nullptr) std::memcpy(buffer, text.data(), used);
  if (usedBufLen != nullptr) *usedBufLen = static_cast<CFIndex>(used);
  return converted;
}

CFTypeID CFNumberGetTypeID() { return serifane::mac::standin::typeIdOf(Kind::number); }

Boolean CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr) {
  const Object* object = ledger().use(number, Kind::number, "CFNumberGetValue");
  if (object == nullptr) return false;
  // The pointer is untyped, so the type tag is the one sign that the caller has a double to write
  // to.
  if (theType != kCFNumberDoubleType || valuePtr == nullptr) {
    ledger().noteMisuse("CFNumberGetValue was asked for another type than a double, or given nowhere to put it");
    return false;
  }
  *static_cast<double*>(valuePtr) = object->number;
  return true;
}

CFTypeID CFBooleanGetTypeID() { return serifane::mac::standin::typeIdOf(Kind::boolean); }

Boolean CFBooleanGetValue(CFBooleanRef boolean) {
  const Object* object = ledger().use(boolean, Kind::boolean, "CFBooleanGetValue");
  // False also stands for an object that is not a Boolean, so the result alone does not tell the
  // two apart.
  return object != nullptr && object->flag;
}

CFTypeID CFArrayGetTypeID() { return serifane::mac::standin::typeIdOf(Kind::array); }

CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex numValues, const CFArrayCallBacks* callBacks) {
  if (callBacks != &kCFTypeArrayCallBacks || numValues < 0 || (values == nullptr && numValues > 0)) {
    ledger().noteMisuse("CFArrayCreate was not given kCFTypeArrayCallBacks, so it would not retain its items");
    return nullptr;
  }
  // All items are checked before the first is retained, so returning null at a bad item leaves no
  // extra references behind.
  std::vector<const Object*> items;
  for (CFIndex i = 0; i < numValues; ++i) {
    const Object* item = ledger().useAny(values[i], "CFArrayCreate");
    if (item == nullptr) return nullptr;
    items.push_back(item);
  }
  // The array owns one reference for each place, so an item listed twice is retained twice.
  for (const Object* item : items) ledger().retain(*item);
  Object& array = ledger().make(Kind::array, "CFArrayCreate");
  array.items = std::move(items);
  return refOf<CFArrayRef>(array);
}

CFIndex CFArrayGetCount(CFArrayRef theArray) {
  const Object* object = ledger().use(theArray, Kind::array, "CFArrayGetCount");
  return object != nullptr ? static_cast<CFIndex>(object->items.size()) : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx) {
  const Object* object = ledger().use(theArray, Kind::array, "CFArrayGetValueAtIndex");
  if (object == nullptr) return nullptr;
  // Valid indexes run from 0 to the count minus 1; an empty array has none.
  if (idx < 0 || idx >= static_cast<CFIndex>(object->items.size())) {
    ledger().noteMisuse("CFArrayGetValueAtIndex was asked for an index outside the array");
    return nullptr;
  }
  // Handed out without retaining, so the caller must not release it.
  return object->items[static_cast<std::size_t>(idx)];
}

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void** keys, const void** values, CFIndex numValues,
                                   const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks) {
  if (keyCallBacks != &kCFTypeDictionaryKeyCallBacks || valueCallBacks != &kCFTypeDictionaryValueCallBacks ||
      numValues < 0 || ((keys == nullptr || values == nullptr) && numValues > 0)) {
    ledger().noteMisuse("CFDictionaryCreate was not given the CFType callbacks, so it would not retain its contents");
    return nullptr;
  }
  // As in CFArrayCreate, keys and values are all checked before any is retained, so a bad one in
  // the middle leaves the reference counts as they were.
  std::vector<const Object*> keyObjects;
  std::vector<const Object*> valueObjects;
  for (CFIndex i = 0; i < numValues; ++i) {
    const Object* key = ledger().useAny(keys[i], "CFDictionaryCreate");
    const Object* value = ledger().useAny(values[i], "CFDictionaryCreate");
    if (key == nullptr || value == nullptr) return nullptr;
    keyObjects.push_back(key);
    valueObjects.push_back(value);
  }
  for (const Object* key : keyObjects) ledger().retain(*key);
  for (const Object* value : valueObjects) ledger().retain(*value);
  Object& dictionary = ledger().make(Kind::dictionary, "CFDictionaryCreate");
  // Keys go to items and values to values, with a pair sharing its index; readers of a dictionary
  // depend on that pairing.
  dictionary.items = std::move(keyObjects);
  dictionary.values = std::move(valueObjects);
  return refOf<CFDictionaryRef>(dictionary);
}

}  // extern "C"
