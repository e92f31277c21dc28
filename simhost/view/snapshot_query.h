#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simhost/host_node.h"

// Reading a snapshot of the simulated host's interface, for the window that shows it.
namespace serifane::sim {

// The first node with the key, depth-first; null when the snapshot shows none.
const HostNode* findByKey(const HostNode& root, std::string_view key);

// The attribute when it holds text, else the empty text.
std::string textOf(const HostNode& node, std::string_view attribute);

// The attribute when it holds a number.
std::optional<double> numberOf(const HostNode& node, std::string_view attribute);

// The titles of the items that pressing the popup lists, in menu order; items without a title
// (separators) are left out and submenus are not entered.
std::vector<std::string> menuTitles(const HostNode& popup);

}  // namespace serifane::sim
