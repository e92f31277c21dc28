#include "platform/sim/scripted_alerts.h"

#include <utility>

namespace serifane::sim {

void ScriptedAlerts::answerNext(int buttonIndex, std::function<void()> whileShown) {
  script_.push_back({buttonIndex, std::move(whileShown)});
}

int ScriptedAlerts::runModal(const platform::Alert& alert) {
  shown_.push_back(alert);
  if (script_.empty()) return platform::kAlertFirstButtonReturn;
  Answer answer = std::move(script_.front());
  script_.pop_front();
  if (answer.whileShown) answer.whileShown();
  return platform::kAlertFirstButtonReturn + answer.buttonIndex;
}

}  // namespace serifane::sim
