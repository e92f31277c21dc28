#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fcp/ax_read.h"
#include "platform/accessibility.h"
#include "platform/clock.h"

// Reads of Final Cut Pro's interface that are whole, or known not to be. Final Cut Pro answers
// every request on its main thread, which stops answering for a moment or for minutes while it
// renders, saves or loads: a walk that took each unanswered request for an empty answer would
// hand on a menu with holes as if it were the menu.
namespace serifane::fcp {

// What a request's error code says of Final Cut Pro's answer.
enum class Reply {
  // It answered: with a value, or that there is none (no value, not supported, not implemented).
  answered,
  // It did not answer in time, or failed in passing: it may answer the same request a moment later.
  askAgain,
  // It will not answer: the element is gone (its menu closed, say), or the permission is.
  lost,
};
Reply replyTo(platform::AXError error);

// A walk gives up once Final Cut Pro has answered nothing for this long: a hiccup (a frame
// rendered, a save) costs its length and nothing more, and a real stall is told to the user
// within moments of Final Cut Pro's last answer instead of being waited out.
inline constexpr double kSilenceLimit = 1.0;
// A request that fails at once, again and again, is asked at most this many times: more than the
// requests a second of timeouts allows, so that only a failure that takes no time reaches it.
inline constexpr int kAttemptLimit = 10;

// Whether to ask Final Cut Pro again what it did not answer: while it answered something within
// the last kSilenceLimit seconds, and a request that fails at once at most kAttemptLimit times. A
// failure that came back well within the timeout was Final Cut Pro answering, if not with a value.
class Patience final {
 public:
  // `heardAt`: when Final Cut Pro last answered, as far as the caller knows.
  Patience(const platform::Clock& clock, double heardAt) : clock_(clock), heardAt_(heardAt) {}

  // Makes the request, and tells what its answer says (see Reply) with `replyOf`.
  template <typename Request, typename ReplyOf>
  auto asked(const Request& request, const ReplyOf& replyOf) {
    const double sent = clock_.uptime();
    auto answer = request();
    last_ = replyOf(answer);
    if (last_ == Reply::answered || (last_ == Reply::askAgain && clock_.uptime() - sent < kQuickFailure)) {
      heardAt_ = clock_.uptime();
    }
    return answer;
  }
  // What the last request's answer said.
  Reply lastReply() const { return last_; }
  // Whether the last request, unanswered `attempts` times, is asked once more.
  bool asksAgain(int attempts) const { return last_ == Reply::askAgain && attempts < kAttemptLimit && !isSilent(); }
  // Whether Final Cut Pro has answered nothing for kSilenceLimit.
  bool isSilent() const { return clock_.uptime() - heardAt_ >= kSilenceLimit; }

 private:
  // A failure that comes back within half the timeout was answered, not waited out.
  static constexpr double kQuickFailure = kMessagingTimeout / 2.0;

  const platform::Clock& clock_;
  double heardAt_;
  Reply last_ = Reply::answered;
};

// How a walk of Final Cut Pro's interface ended.
enum class ReadEnd {
  whole,       // every request it needed was answered
  unanswered,  // Final Cut Pro answered nothing for kSilenceLimit
  lost,        // an element on the way went (a menu closed meanwhile), or the permission did
};

// The requests of one walk that must be whole. Each is made under the bridge's messaging timeout;
// one Final Cut Pro did not answer is asked again at once, for as long as it answered something
// within the last kSilenceLimit seconds. Once a request is not answered, the walk is not whole,
// and nothing more is asked. For one thread.
class WholeRead final {
 public:
  WholeRead(platform::Accessibility& accessibility, const platform::Clock& clock);

  // The attributes' texts, asked for in one request: each empty when it has no value or is no
  // text. None when the request was not answered, or the answer did not hold one result each.
  std::optional<std::vector<std::string>> texts(const platform::AXElementRef& element,
                                                std::span<const std::string_view> attributes);
  // AXChildren in the platform's order, empty when the element has none; none when not answered.
  std::optional<std::vector<platform::AXElementRef>> children(const platform::AXElementRef& element);

  ReadEnd end() const { return end_; }
  bool isWhole() const { return end_ == ReadEnd::whole; }

 private:
  // Makes the request until Final Cut Pro answers it or the walk gives up; `replyOf` tells what
  // an answer says.
  template <typename Request, typename ReplyOf>
  auto ask(const Request& request, const ReplyOf& replyOf) -> std::optional<decltype(request())>;

  platform::Accessibility& accessibility_;
  Patience patience_;
  ReadEnd end_ = ReadEnd::whole;
};

}  // namespace serifane::fcp
