#include "platform/posted_timer.h"

#include <atomic>
#include <utility>

namespace serifane::platform {

namespace {

class PostedTimer final : public RepeatingTimer {
 public:
  struct State {
    std::atomic<bool> valid{true};
    double interval = 0;
    double tolerance = 0;
    Task task;
    PostAt post;
  };

  explicit PostedTimer(std::shared_ptr<State> state) : state_(std::move(state)) {}
  ~PostedTimer() override { invalidate(); }

  void invalidate() override { state_->valid = false; }
  bool isValid() const override { return state_->valid; }
  double interval() const override { return state_->interval; }
  double tolerance() const override { return state_->tolerance; }

  static void scheduleFiring(const Clock& clock, std::shared_ptr<State> state, double due) {
    state->post(due, state->tolerance, [&clock, state, due] {
      if (!state->valid) return;
      state->task();
      if (!state->valid) return;
      double next = due + state->interval;
      while (next < clock.uptime()) next += state->interval;
      scheduleFiring(clock, state, next);
    });
  }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace

std::unique_ptr<RepeatingTimer> startPostedTimer(PostAt post, const Clock& clock, double intervalSeconds,
                                                 double toleranceSeconds, Task task) {
  auto state = std::make_shared<PostedTimer::State>();
  state->interval = intervalSeconds > 0.0001 ? intervalSeconds : 0.0001;
  state->tolerance = toleranceSeconds;
  state->task = std::move(task);
  state->post = std::move(post);
  PostedTimer::scheduleFiring(clock, state, clock.uptime() + state->interval);
  return std::make_unique<PostedTimer>(state);
}

}  // namespace serifane::platform
