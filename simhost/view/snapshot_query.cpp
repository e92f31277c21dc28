#include "simhost/view/snapshot_query.h"

namespace serifane::sim {

const HostNode* findByKey(const HostNode& root, std::string_view key) {
  if (root.key == key) return &root;
  for (const auto& child : root.children) {
    if (const HostNode* found = findByKey(child, key)) return found;
  }
  return nullptr;
}

std::string textOf(const HostNode& node, std::string_view attribute) {
  const auto found = node.attributes.find(attribute);
  if (found == node.attributes.end()) return {};
  const auto* text = std::get_if<std::string>(&found->second);
  return text ? *text : std::string();
}

std::optional<double> numberOf(const HostNode& node, std::string_view attribute) {
  const auto found = node.attributes.find(attribute);
  if (found == node.attributes.end()) return std::nullopt;
  const auto* number = std::get_if<double>(&found->second);
  return number ? std::optional<double>(*number) : std::nullopt;
}

std::vector<std::string> menuTitles(const HostNode& popup) {
  std::vector<std::string> titles;
  for (const auto& menu : popup.menu) {
    for (const auto& item : menu.children) {
      if (item.role != "AXMenuItem") continue;
      if (auto title = textOf(item, "AXTitle"); !title.empty()) titles.push_back(std::move(title));
    }
  }
  return titles;
}

}  // namespace serifane::sim
