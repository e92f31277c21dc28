#pragma once

#include <string>
#include <vector>

namespace serifane::platform {

// The answer of the first button; the n-th button answers this plus n - 1.
inline constexpr int kAlertFirstButtonReturn = 1000;

struct Alert {
  std::string messageText;
  std::string informativeText;
  // In the order they were added; the first is the default button.
  std::vector<std::string> buttons;
};

// Modal alerts. runModal returns when the user has chosen a button.
class Alerts {
 public:
  virtual ~Alerts() = default;
  virtual int runModal(const Alert& alert) = 0;
};

}  // namespace serifane::platform
