#pragma once

#include <string>
#include <vector>

#include "simhost/host_node.h"

// Builds the trees of a simulated host in a few lines, for the realistic host and for the odd
// shapes of the edge cases:
//
//   window({group({group({checkBox("Text Inspector")}), scrollArea(area, {fontPopup(frame, "Helvetica",
//   {"Arial", "Helvetica"})})})})
namespace serifane::sim::build {

inline constexpr const char* kTextInspectorTab = "文本检查器";
inline constexpr const char* kFontFamilyLabel = "字体系列";
// The key of the font-family popup that fontPopup() builds; SimHost's popup controls use it.
inline constexpr const char* kFontPopupKey = "font-family-popup";

HostNode element(std::string role, std::vector<HostNode> children = {});
HostNode window(std::vector<HostNode> children, HostFrame frame = {0, 25, 1440, 875});
HostNode group(std::vector<HostNode> children = {});
HostNode splitGroup(std::vector<HostNode> children = {});
HostNode scrollArea(HostFrame frame, std::vector<HostNode> children = {});
HostNode checkBox(std::string description);
HostNode button(std::string description);
HostNode staticText(std::string value);
HostNode slider(std::string description, double value);
// A popup button whose press opens `menu`.
HostNode popUpButton(std::string description, std::string shown, HostFrame frame, std::vector<HostNode> menu);
// The font-family popup: shows `family`; its press opens an AXMenu with one item per family.
HostNode fontPopup(HostFrame frame, std::string family, const std::vector<std::string>& families,
                   std::string description = kFontFamilyLabel);
HostNode menu(std::vector<HostNode> items);
HostNode menuOf(const std::vector<std::string>& titles);
HostNode menuItem(std::string title, std::vector<HostNode> submenu = {});
HostNode separator();

// `leaf` wrapped in `levels` elements of `role`: nested(AXGroup, 2, x) is group(group(x)).
HostNode nested(const std::string& role, int levels, HostNode leaf);
std::vector<HostNode> repeated(int count, const HostNode& node);
HostNode withKey(HostNode node, std::string key);

}  // namespace serifane::sim::build
