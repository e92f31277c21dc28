#include "fcp/stoppable_accessibility.h"

namespace serifane::fcp {

using platform::AXError;

template <typename Request, typename Answer>
Answer StoppableAccessibility::unlessStopped(const Request& request, Answer stopped) {
  const auto thread = std::this_thread::get_id();
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return stopped;
    underWay_.insert(thread);
  }
  Answer answer = request();
  {
    std::lock_guard lock(mutex_);
    underWay_.erase(underWay_.find(thread));
  }
  cameBack_.notify_all();
  return answer;
}

void StoppableAccessibility::stop() {
  std::unique_lock lock(mutex_);
  stopped_ = true;
  const auto thread = std::this_thread::get_id();
  cameBack_.wait(lock, [&] { return underWay_.size() == underWay_.count(thread); });
}

platform::AXCopyResult StoppableAccessibility::copyAttributeValue(const platform::AXElementRef& element,
                                                                  std::string_view attribute) {
  return unlessStopped([&] { return inner().copyAttributeValue(element, attribute); },
                       platform::AXCopyResult{AXError::invalidUIElement, std::nullopt});
}

platform::AXMultipleCopyResult StoppableAccessibility::copyMultipleAttributeValues(
    const platform::AXElementRef& element, std::span<const std::string_view> attributes) {
  return unlessStopped([&] { return inner().copyMultipleAttributeValues(element, attributes); },
                       platform::AXMultipleCopyResult{AXError::invalidUIElement, {}});
}

AXError StoppableAccessibility::performAction(const platform::AXElementRef& element, std::string_view action) {
  return unlessStopped([&] { return inner().performAction(element, action); }, AXError::invalidUIElement);
}

}  // namespace serifane::fcp
