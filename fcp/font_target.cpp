#include "fcp/font_target.h"

#include <utility>

#include "fcp/ax_read.h"

namespace serifane::fcp {

FontTarget::FontTarget(platform::Accessibility& accessibility, platform::RunningApplicationRef app,
                       platform::AXElementRef element)
    : accessibility_(&accessibility), app_(std::move(app)), element_(std::move(element)) {}

std::string FontTarget::name() const { return axString(*accessibility_, element_, "AXValue"); }

std::optional<geometry::Rect> FontTarget::rect() const { return axRect(*accessibility_, element_); }

}  // namespace serifane::fcp
