#include "fcp/ax_read.h"

#include <array>

namespace serifane::fcp {

namespace {

// Steps shared by every read: the timeout first, then the copy. A value that comes back
// together with an error code is ignored.
std::optional<platform::AXValue> copy(platform::Accessibility& accessibility, const platform::AXElementRef& element,
                                      std::string_view attribute) {
  accessibility.setMessagingTimeout(element, kMessagingTimeout);
  auto result = accessibility.copyAttributeValue(element, attribute);
  if (result.error != platform::AXError::success) return std::nullopt;
  return std::move(result.value);
}

// A frame from a position and a size, each a box of its kind; none otherwise.
std::optional<geometry::Rect> rectOf(const platform::AXValue& position, const platform::AXValue& size) {
  const auto* positionBox = std::get_if<platform::AXValueBox>(&position);
  const auto* sizeBox = std::get_if<platform::AXValueBox>(&size);
  if (!positionBox || !sizeBox) return std::nullopt;
  platform::AXPoint point;
  if (!platform::axValueGetValue(*positionBox, platform::AXValueType::cgPoint, point)) return std::nullopt;
  platform::AXSize extent;
  if (!platform::axValueGetValue(*sizeBox, platform::AXValueType::cgSize, extent)) return std::nullopt;
  return geometry::Rect{point.x, point.y, extent.width, extent.height};
}

}  // namespace

std::string axString(platform::Accessibility& accessibility, const platform::AXElementRef& element,
                     std::string_view attribute) {
  auto value = copy(accessibility, element, attribute);
  if (!value) return {};
  if (auto* text = std::get_if<std::string>(&*value)) return std::move(*text);
  return {};
}

std::vector<std::string> axStrings(platform::Accessibility& accessibility, const platform::AXElementRef& element,
                                   std::span<const std::string_view> attributes) {
  std::vector<std::string> texts(attributes.size());
  accessibility.setMessagingTimeout(element, kMessagingTimeout);
  auto answer = accessibility.copyMultipleAttributeValues(element, attributes);
  // An answer that does not hold one result per attribute cannot say which value is whose.
  if (answer.error != platform::AXError::success || answer.results.size() != texts.size()) return texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto& result = answer.results[i];
    if (result.error != platform::AXError::success || !result.value) continue;
    if (auto* text = std::get_if<std::string>(&*result.value)) texts[i] = std::move(*text);
  }
  return texts;
}

std::vector<platform::AXElementRef> children(platform::Accessibility& accessibility,
                                             const platform::AXElementRef& element) {
  auto value = copy(accessibility, element, "AXChildren");
  if (!value) return {};
  if (auto* list = std::get_if<std::vector<platform::AXElementRef>>(&*value)) return std::move(*list);
  return {};
}

std::optional<geometry::Rect> axRect(platform::Accessibility& accessibility, const platform::AXElementRef& element) {
  const auto position = copy(accessibility, element, "AXPosition");
  if (!position) return std::nullopt;
  const auto size = copy(accessibility, element, "AXSize");
  if (!size) return std::nullopt;
  return rectOf(*position, *size);
}

std::optional<geometry::Rect> axFrame(platform::Accessibility& accessibility, const platform::AXElementRef& element) {
  static constexpr std::array<std::string_view, 2> kPositionAndSize{"AXPosition", "AXSize"};
  accessibility.setMessagingTimeout(element, kMessagingTimeout);
  const auto answer = accessibility.copyMultipleAttributeValues(element, kPositionAndSize);
  if (answer.error != platform::AXError::success || answer.results.size() != kPositionAndSize.size()) {
    return std::nullopt;
  }
  const auto& position = answer.results[0];
  const auto& size = answer.results[1];
  if (position.error != platform::AXError::success || !position.value) return std::nullopt;
  if (size.error != platform::AXError::success || !size.value) return std::nullopt;
  return rectOf(*position.value, *size.value);
}

}  // namespace serifane::fcp
