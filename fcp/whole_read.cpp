#include "fcp/whole_read.h"

#include <algorithm>

namespace serifane::fcp {

using platform::AXError;

Reply replyTo(AXError error) {
  switch (error) {
    case AXError::success:
    case AXError::noValue:
    case AXError::attributeUnsupported:
    case AXError::actionUnsupported:
    case AXError::parameterizedAttributeUnsupported:
    case AXError::notImplemented:
      return Reply::answered;
    case AXError::cannotComplete:
    case AXError::failure:
      return Reply::askAgain;
    default:
      return Reply::lost;
  }
}

namespace {

// The worse of two replies: one attribute not answered leaves the request not answered.
Reply worse(Reply a, Reply b) { return std::max(a, b); }

}  // namespace

WholeRead::WholeRead(platform::Accessibility& accessibility, const platform::Clock& clock)
    : accessibility_(accessibility), patience_(clock, clock.uptime()) {}

template <typename Request, typename ReplyOf>
auto WholeRead::ask(const Request& request, const ReplyOf& replyOf) -> std::optional<decltype(request())> {
  if (end_ != ReadEnd::whole) return std::nullopt;
  for (int attempt = 1;; ++attempt) {
    auto answer = patience_.asked(request, replyOf);
    switch (patience_.lastReply()) {
      case Reply::answered:
        return answer;
      case Reply::lost:
        end_ = ReadEnd::lost;
        return std::nullopt;
      case Reply::askAgain:
        if (!patience_.asksAgain(attempt)) {
          end_ = ReadEnd::unanswered;
          return std::nullopt;
        }
        break;
    }
  }
}

std::optional<std::vector<std::string>> WholeRead::texts(const platform::AXElementRef& element,
                                                         std::span<const std::string_view> attributes) {
  const auto answer = ask(
      [&] {
        accessibility_.setMessagingTimeout(element, kMessagingTimeout);
        return accessibility_.copyMultipleAttributeValues(element, attributes);
      },
      [&](const platform::AXMultipleCopyResult& answered) {
        if (answered.error != AXError::success) return replyTo(answered.error);
        // An answer without one result per attribute cannot say which value is whose.
        if (answered.results.size() != attributes.size()) return Reply::askAgain;
        Reply reply = Reply::answered;
        for (const auto& result : answered.results) reply = worse(reply, replyTo(result.error));
        return reply;
      });
  if (!answer) return std::nullopt;
  std::vector<std::string> texts(attributes.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto& result = answer->results[i];
    if (result.error != AXError::success || !result.value) continue;
    if (const auto* text = std::get_if<std::string>(&*result.value)) texts[i] = *text;
  }
  return texts;
}

std::optional<std::vector<platform::AXElementRef>> WholeRead::children(const platform::AXElementRef& element) {
  auto answer = ask(
      [&] {
        accessibility_.setMessagingTimeout(element, kMessagingTimeout);
        return accessibility_.copyAttributeValue(element, "AXChildren");
      },
      [](const platform::AXCopyResult& answered) { return replyTo(answered.error); });
  if (!answer) return std::nullopt;
  if (answer->error != AXError::success || !answer->value) return std::vector<platform::AXElementRef>{};
  if (auto* list = std::get_if<std::vector<platform::AXElementRef>>(&*answer->value)) return std::move(*list);
  return std::vector<platform::AXElementRef>{};
}

}  // namespace serifane::fcp
