#include "simhost/host_builder.h"

#include <utility>

namespace serifane::sim::build {

HostNode element(std::string role, std::vector<HostNode> children) {
  HostNode node;
  node.role = std::move(role);
  node.children = std::move(children);
  return node;
}

HostNode window(std::vector<HostNode> children, HostFrame frame) {
  auto node = element("AXWindow", std::move(children));
  node.frame = frame;
  return node;
}

HostNode group(std::vector<HostNode> children) { return element("AXGroup", std::move(children)); }

HostNode splitGroup(std::vector<HostNode> children) { return element("AXSplitGroup", std::move(children)); }

HostNode scrollArea(HostFrame frame, std::vector<HostNode> children) {
  auto node = element("AXScrollArea", std::move(children));
  node.frame = frame;
  return node;
}

HostNode checkBox(std::string description) {
  auto node = element("AXCheckBox");
  node.attributes["AXDescription"] = std::move(description);
  node.attributes["AXValue"] = 0.0;
  return node;
}

HostNode button(std::string description) {
  auto node = element("AXButton");
  node.attributes["AXDescription"] = std::move(description);
  return node;
}

HostNode staticText(std::string value) {
  auto node = element("AXStaticText");
  node.attributes["AXValue"] = std::move(value);
  return node;
}

HostNode slider(std::string description, double value) {
  auto node = element("AXSlider");
  node.attributes["AXDescription"] = std::move(description);
  node.attributes["AXValue"] = value;
  return node;
}

HostNode popUpButton(std::string description, std::string shown, HostFrame frame, std::vector<HostNode> menu) {
  auto node = element("AXPopUpButton");
  node.attributes["AXDescription"] = std::move(description);
  node.attributes["AXValue"] = std::move(shown);
  node.frame = frame;
  node.menu = std::move(menu);
  return node;
}

HostNode fontPopup(HostFrame frame, std::string family, const std::vector<std::string>& families,
                   std::string description) {
  return withKey(popUpButton(std::move(description), std::move(family), frame, {menuOf(families)}), kFontPopupKey);
}

HostNode menu(std::vector<HostNode> items) { return element("AXMenu", std::move(items)); }

HostNode menuOf(const std::vector<std::string>& titles) {
  std::vector<HostNode> items;
  items.reserve(titles.size());
  for (const auto& title : titles) items.push_back(menuItem(title));
  return menu(std::move(items));
}

HostNode menuItem(std::string title, std::vector<HostNode> submenu) {
  auto node = element("AXMenuItem", std::move(submenu));
  node.attributes["AXTitle"] = std::move(title);
  return node;
}

HostNode separator() {
  auto node = element("AXMenuItem");
  node.attributes["AXTitle"] = std::string();
  return node;
}

HostNode nested(const std::string& role, int levels, HostNode leaf) {
  for (int level = 0; level < levels; ++level) leaf = element(role, {std::move(leaf)});
  return leaf;
}

std::vector<HostNode> repeated(int count, const HostNode& node) {
  return std::vector<HostNode>(count > 0 ? static_cast<std::size_t>(count) : 0, node);
}

HostNode withKey(HostNode node, std::string key) {
  node.key = std::move(key);
  return node;
}

}  // namespace serifane::sim::build
