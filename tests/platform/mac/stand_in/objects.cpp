#include "tests/platform/mac/stand_in/objects.h"

#include <utility>

namespace serifane::mac::standin {

const char* nameOf(Kind kind) {
  switch (kind) {
    case Kind::allocator: return "CFAllocator";
    case Kind::string: return "CFString";
    case Kind::number: return "CFNumber";
    case Kind::boolean: return "CFBoolean";
    case Kind::array: return "CFArray";
    case Kind::dictionary: return "CFDictionary";
    case Kind::element: return "AXUIElement";
    case Kind::axValue: return "AXValue";
    case Kind::data: return "CFData";
    case Kind::font: return "CTFont";
    case Kind::fontDescriptor: return "CTFontDescriptor";
    case Kind::fontCollection: return "CTFontCollection";
    case Kind::null: return "CFNull";
  }
  return "?";
}

CFTypeID typeIdOf(Kind kind) {
  // Any distinct numbers do: callers only compare them.
  return 100 + static_cast<CFTypeID>(kind);
}

Object& Ledger::make(Kind kind, std::string madeBy) {
  auto object = std::make_unique<Object>();
  object->kind = kind;
  object->madeBy = std::move(madeBy);
  std::lock_guard lock(mutex_);
  known_.insert(object.get());
  objects_.push_back(std::move(object));
  return *objects_.back();
}

Object& Ledger::makeConstant(Kind kind, std::string madeBy) {
  auto object = std::make_unique<Object>();
  object->kind = kind;
  object->madeBy = std::move(madeBy);
  object->immortal = true;
  std::lock_guard lock(mutex_);
  known_.insert(object.get());
  constants_.push_back(std::move(object));
  return *constants_.back();
}

const Object* Ledger::useLocked(CFTypeRef ref, const char* function) {
  if (ref == nullptr) {
    misuses_.push_back(std::string(function) + " was given NULL, which crashes on the Mac");
    return nullptr;
  }
  if (!known_.contains(ref)) {
    misuses_.push_back(std::string(function) + " was given something that is not a Core Foundation object");
    return nullptr;
  }
  const auto* object = static_cast<const Object*>(ref);
  if (!object->immortal && object->references <= 0) {
    misuses_.push_back(std::string(function) + " was given the " + nameOf(object->kind) + " made by " + object->madeBy +
                       " after its last release");
    return nullptr;
  }
  return object;
}

const Object* Ledger::useAny(CFTypeRef ref, const char* function) {
  std::lock_guard lock(mutex_);
  return useLocked(ref, function);
}

const Object* Ledger::use(CFTypeRef ref, Kind kind, const char* function) {
  std::lock_guard lock(mutex_);
  const Object* object = useLocked(ref, function);
  if (object != nullptr && object->kind != kind) {
    misuses_.push_back(std::string(function) + " was given a " + nameOf(object->kind) + " where it takes a " +
                       nameOf(kind));
    return nullptr;
  }
  return object;
}

void Ledger::retain(const Object& object) {
  std::lock_guard lock(mutex_);
  if (!object.immortal) ++object.references;
}

void Ledger::release(CFTypeRef ref, const char* function) {
  std::lock_guard lock(mutex_);
  if (ref != nullptr && known_.contains(ref)) {
    const auto* object = static_cast<const Object*>(ref);
    if (!object->immortal && object->references <= 0) {
      misuses_.push_back(std::string(function) + " released the " + nameOf(object->kind) + " made by " +
                         object->madeBy + " once too often");
      return;
    }
  }
  if (const Object* object = useLocked(ref, function)) releaseLocked(*object);
}

void Ledger::releaseLocked(const Object& object) {
  if (object.immortal || --object.references > 0) return;
  // A container gives up the references it held.
  for (const Object* item : object.items) releaseLocked(*item);
  for (const Object* value : object.values) releaseLocked(*value);
}

void Ledger::noteMisuse(const std::string& text) {
  std::lock_guard lock(mutex_);
  misuses_.push_back(text);
}

std::vector<std::string> Ledger::problems() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> lines = misuses_;
  for (const auto& object : objects_) {
    if (object->references > 0) {
      lines.push_back(std::string(nameOf(object->kind)) + " made by " + object->madeBy + " still holds " +
                      std::to_string(object->references) + " reference(s): never released");
    }
  }
  return lines;
}

std::size_t Ledger::made() const {
  std::lock_guard lock(mutex_);
  return objects_.size();
}

void Ledger::reset() {
  std::lock_guard lock(mutex_);
  for (const auto& object : objects_) known_.erase(object.get());
  objects_.clear();
  misuses_.clear();
}

Ledger& ledger() {
  static Ledger instance;
  return instance;
}

}  // namespace serifane::mac::standin
