#pragma once

#include "platform/alerts.h"

namespace serifane::qt {

// Alerts as Qt message boxes: the message text as the box's text, the informative text below it,
// the buttons in their order. Closing the box answers with its last button, the one that stands
// for "not now".
class MessageBoxAlerts final : public platform::Alerts {
 public:
  int runModal(const platform::Alert& alert) override;
};

}  // namespace serifane::qt
