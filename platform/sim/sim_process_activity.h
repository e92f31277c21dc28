#pragma once

#include <string>

#include "platform/process_activity.h"

namespace serifane::sim {

// The simulated system's account of the activities the process held: how many began and ended,
// and the reason of the last one.
class SimProcessActivity final : public platform::ProcessActivity {
 public:
  void begin(const std::string& reason) override {
    ++begins_;
    lastReason_ = reason;
  }
  void end() override { ++ends_; }

  int begins() const { return begins_; }
  int ends() const { return ends_; }
  bool held() const { return begins_ > ends_; }
  const std::string& lastReason() const { return lastReason_; }

 private:
  int begins_ = 0;
  int ends_ = 0;
  std::string lastReason_;
};

}  // namespace serifane::sim
