#pragma once

#include <optional>
#include <string>

#include "geometry/rect.h"
#include "platform/accessibility.h"
#include "platform/workspace.h"

namespace serifane::fcp {

// Final Cut Pro's font-family popup as fontTarget() found it. Copies share both references.
// name() and rect() ask Final Cut Pro each time they are called, so a held target reports the
// popup's current family and position, or nothing once the popup is gone.
class FontTarget final {
 public:
  FontTarget(platform::Accessibility& accessibility, platform::RunningApplicationRef app,
             platform::AXElementRef element);

  // The Final Cut Pro process whose interface was searched.
  const platform::RunningApplicationRef& app() const { return app_; }
  // The popup button itself.
  const platform::AXElementRef& element() const { return element_; }
  platform::Accessibility& accessibility() const { return *accessibility_; }

  // Live: the family the popup shows now (AXValue); empty when unreadable.
  std::string name() const;
  // Live: the popup's frame now, in accessibility coordinates.
  std::optional<geometry::Rect> rect() const;

 private:
  platform::Accessibility* accessibility_;
  platform::RunningApplicationRef app_;
  platform::AXElementRef element_;
};

}  // namespace serifane::fcp
