#pragma once

#include <utility>

#include "platform/mac/apple_interface.h"

namespace serifane::mac {

// The one owner of a Core Foundation reference: it releases what it holds exactly once. A
// reference returned by a function with Create or Copy in its name is already the caller's and
// is adopted; one obtained otherwise (the Get rule: an element of an array, a constant) is
// retained first. Copies retain; moves do not.
template <typename Ref>
class CFRef final {
 public:
  CFRef() = default;
  static CFRef adopt(Ref ref) { return CFRef(ref); }
  static CFRef retain(Ref ref) {
    if (ref != nullptr) CFRetain(ref);
    return CFRef(ref);
  }

  CFRef(const CFRef& other) : ref_(other.ref_) {
    if (ref_ != nullptr) CFRetain(ref_);
  }
  CFRef(CFRef&& other) noexcept : ref_(std::exchange(other.ref_, nullptr)) {}
  CFRef& operator=(CFRef other) noexcept {
    std::swap(ref_, other.ref_);
    return *this;
  }
  ~CFRef() {
    if (ref_ != nullptr) CFRelease(ref_);
  }

  Ref get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  explicit CFRef(Ref ref) : ref_(ref) {}

  Ref ref_ = nullptr;
};

}  // namespace serifane::mac
