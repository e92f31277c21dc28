#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/alerts.h"

namespace serifane::sim {

// Alerts answered from a script: each alert takes the next scripted answer, or the first button
// (the default button, as pressing Return would) when the script has run out. Every alert shown
// is recorded.
class ScriptedAlerts final : public platform::Alerts {
 public:
  // Answers the next alert with its button at buttonIndex (0 for the first); whileShown runs
  // while that alert is up, before the answer is given.
  void answerNext(int buttonIndex, std::function<void()> whileShown = {});

  int runModal(const platform::Alert& alert) override;

  const std::vector<platform::Alert>& shown() const { return shown_; }

 private:
  struct Answer {
    int buttonIndex;
    std::function<void()> whileShown;
  };
  std::deque<Answer> script_;
  std::vector<platform::Alert> shown_;
};

}  // namespace serifane::sim
