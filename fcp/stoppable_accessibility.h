#pragma once

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "platform/forwarding_accessibility.h"

namespace serifane::fcp {

// The requests the application makes of Final Cut Pro, until it stops them as it terminates: from
// then on each is answered at once as one to an element that is gone (invalidUIElement), without
// reaching Final Cut Pro, so that every walk under way ends at its next request as it ends when
// the interface it walks goes, instead of reading on through the rest of a long menu. What asks
// nothing of Final Cut Pro passes through as it is. Safe to use from any thread.
class StoppableAccessibility final : public platform::ForwardingAccessibility {
 public:
  using ForwardingAccessibility::ForwardingAccessibility;

  // Stops the requests, and returns once those under way on other threads have come back, so that
  // what the caller asks Final Cut Pro next, through the port this one passes on to, reaches it
  // after them. A request under way on the calling thread (one from within which it is called) is
  // not waited for.
  void stop();

  platform::AXCopyResult copyAttributeValue(const platform::AXElementRef& element,
                                            std::string_view attribute) override;
  platform::AXMultipleCopyResult copyMultipleAttributeValues(const platform::AXElementRef& element,
                                                             std::span<const std::string_view> attributes) override;
  platform::AXError performAction(const platform::AXElementRef& element, std::string_view action) override;

 private:
  // The request's answer, or `stopped` once the requests are stopped.
  template <typename Request, typename Answer>
  Answer unlessStopped(const Request& request, Answer stopped);

  std::mutex mutex_;
  std::condition_variable cameBack_;
  bool stopped_ = false;
  // The thread of each request under way.
  std::multiset<std::thread::id> underWay_;
};

}  // namespace serifane::fcp
