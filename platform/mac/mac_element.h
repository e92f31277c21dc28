#pragma once

#include "platform/accessibility.h"
#include "platform/mac/cf_ref.h"

namespace serifane::mac {

// An element of another process as the accessibility port hands it out: the one reference this
// process holds to the platform's element, released when the last copy of the port's reference
// goes.
class MacElement final : public platform::AXElement {
 public:
  explicit MacElement(CFRef<AXUIElementRef> element) : element_(std::move(element)) {}

  AXUIElementRef get() const { return element_.get(); }

  // The platform's element behind a reference of the port; nullptr for none, or for a reference
  // another implementation made.
  static AXUIElementRef of(const platform::AXElementRef& element) {
    const auto* mac = dynamic_cast<const MacElement*>(element.get());
    return mac != nullptr ? mac->get() : nullptr;
  }

 private:
  const CFRef<AXUIElementRef> element_;
};

}  // namespace serifane::mac
