#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/accessibility.h"

namespace serifane::sim {

// A frame in accessibility coordinates: points, origin at the top-left corner of the primary
// screen, y downwards.
struct HostFrame {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// One element of the simulated host's interface as a fixture describes it; the host copies
// the description into its live tree when it is built.
struct HostNode {
  std::string role;
  // A name by which tests reach the node in the live tree; empty for most nodes.
  std::string key;
  // Answered exactly as given: AXDescription, AXTitle, AXValue, or odd values for edge cases.
  std::map<std::string, platform::AXValue, std::less<>> attributes;
  // Answers AXPosition and AXSize unless the attributes hold those names themselves.
  std::optional<HostFrame> frame;
  std::vector<HostNode> children;
  // For an AXPopUpButton: the elements its press opens below it (usually one AXMenu).
  std::vector<HostNode> menu;
};

}  // namespace serifane::sim
