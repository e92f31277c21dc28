#pragma once

#include <cstdio>

#include "platform/alerts.h"

namespace serifane {

// Alerts for a session nobody watches: each is written out as it would read and answered at
// once with its last button, the one that stands for "not now", so that nothing waits for a
// person.
class PrintedAlerts final : public platform::Alerts {
 public:
  explicit PrintedAlerts(std::FILE* out) : out_(out) {}

  int runModal(const platform::Alert& alert) override;

 private:
  std::FILE* out_;
};

}  // namespace serifane
