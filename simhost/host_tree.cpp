#include "simhost/host_tree.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace serifane::sim {

using platform::AXCopyResult;
using platform::AXError;

namespace {

const std::string* textAttribute(const std::map<std::string, platform::AXValue, std::less<>>& attributes,
                                 std::string_view name) {
  auto found = attributes.find(name);
  if (found == attributes.end()) return nullptr;
  return std::get_if<std::string>(&found->second);
}

// Attributes every element supports, though many hold no value.
bool isCommonAttribute(std::string_view attribute) {
  return attribute == "AXDescription" || attribute == "AXTitle" || attribute == "AXValue" ||
         attribute == "AXPosition" || attribute == "AXSize";
}

// Menus not yet opened move too, so that they open where their popup now is.
void moveDescription(HostNode& node, double dx, double dy) {
  if (node.frame) {
    node.frame->x += dx;
    node.frame->y += dy;
  }
  for (auto& child : node.children) moveDescription(child, dx, dy);
  for (auto& entry : node.menu) moveDescription(entry, dx, dy);
}

// What an element with these parts answers; `children` are the shown ones.
AXCopyResult answer(const std::string& role, const std::map<std::string, platform::AXValue, std::less<>>& attributes,
                    const std::optional<HostFrame>& frame, const std::vector<NodeId>& children,
                    std::string_view attribute, platform::ProcessId pid, bool isApplication) {
  if (attribute == "AXRole") return {AXError::success, role};
  if (auto given = attributes.find(attribute); given != attributes.end()) return {AXError::success, given->second};
  if (attribute == "AXChildren" || (attribute == "AXWindows" && isApplication)) {
    std::vector<platform::AXElementRef> elements;
    for (NodeId child : children) elements.push_back(std::make_shared<SimElement>(pid, child));
    return {AXError::success, std::move(elements)};
  }
  if (attribute == "AXPosition" || attribute == "AXSize") {
    if (!frame) return {AXError::noValue, std::nullopt};
    if (attribute == "AXPosition") {
      return {AXError::success, platform::AXValueBox::of(platform::AXPoint{frame->x, frame->y})};
    }
    return {AXError::success, platform::AXValueBox::of(platform::AXSize{frame->width, frame->height})};
  }
  if (isCommonAttribute(attribute)) return {AXError::noValue, std::nullopt};
  return {AXError::attributeUnsupported, std::nullopt};
}

}  // namespace

HostTree::HostTree(const std::vector<HostNode>& windows) {
  Node& application = nodes_[kApplicationNode];
  application.role = "AXApplication";
  application.attributes["AXTitle"] = std::string("Final Cut Pro");
  for (const auto& window : windows) {
    const NodeId id = instantiate(window, kApplicationNode);
    nodes_.at(kApplicationNode).children.push_back(id);
  }
}

std::optional<NodeId> HostTree::find(std::string_view key) const {
  if (key.empty()) return std::nullopt;
  std::vector<NodeId> stack{kApplicationNode};
  while (!stack.empty()) {
    const NodeId id = stack.back();
    stack.pop_back();
    const Node& node = nodes_.at(id);
    if (node.key == key) return id;
    stack.insert(stack.end(), node.children.rbegin(), node.children.rend());
  }
  return std::nullopt;
}

std::optional<std::string> HostTree::liveRole(NodeId id) const {
  auto found = nodes_.find(id);
  if (found == nodes_.end()) return std::nullopt;
  for (const Node* at = &found->second; at->up; at = at->up) {
    if (!at->shown) return std::nullopt;
  }
  return found->second.role;
}

AXCopyResult HostTree::read(NodeId id, std::string_view attribute, platform::ProcessId pid) const {
  const auto live = nodes_.find(id);
  if (live == nodes_.end()) {
    const Stale& old = stale_.at(id);
    return answer(old.role, old.attributes, old.frame, old.children, attribute, pid, false);
  }
  std::vector<NodeId> shown;
  for (NodeId child : live->second.children) {
    if (nodes_.at(child).shown) shown.push_back(child);
  }
  return answer(live->second.role, live->second.attributes, frameOf(id), shown, attribute, pid,
                id == kApplicationNode);
}

std::optional<std::string> HostTree::staleRole(NodeId id, double now) {
  const auto old = stale_.find(id);
  if (old == stale_.end()) return std::nullopt;
  if (old->second.until <= now) {
    stale_.erase(old);
    return std::nullopt;
  }
  return old->second.role;
}

std::string_view HostTree::keyOf(NodeId id) const {
  const auto found = nodes_.find(id);
  return found == nodes_.end() ? std::string_view() : std::string_view(found->second.key);
}

std::optional<NodeId> HostTree::popupOf(NodeId id) const {
  for (auto at = nodes_.find(id); at != nodes_.end() && at->first != kApplicationNode;
       at = nodes_.find(at->second.parent)) {
    if (at->second.role == "AXPopUpButton") return at->first;
  }
  return std::nullopt;
}

AXError HostTree::act(NodeId id, std::string_view action) {
  const std::string role = nodes_.at(id).role;
  if (action == "AXPress") {
    if (role == "AXPopUpButton") {
      openMenu(id);
      return AXError::success;
    }
    if (role == "AXMenuItem") {
      select(id);
      return AXError::success;
    }
    if (role == "AXButton" || role == "AXCheckBox") return AXError::success;
  }
  if (action == "AXCancel" && role == "AXMenu") {
    if (const auto popup = ancestorWithRole(id, "AXPopUpButton")) closeMenuElement(*popup, id);
    return AXError::success;
  }
  return AXError::actionUnsupported;
}

bool HostTree::setScrolledOutOfView(NodeId id, bool scrolledOut) {
  const auto area = ancestorWithRole(id, "AXScrollArea");
  if (!area) return false;
  Node& scroller = nodes_.at(*area);
  scroller.scrollOffset = 0;
  if (!scrolledOut) return true;
  const auto target = frameOf(id);
  const auto band = frameOf(*area);
  if (!target || !band) return false;
  // Scrolled until the node's centre lies more than its height above the band's top edge.
  scroller.scrollOffset = (target->y + target->height / 2) - band->y + std::abs(target->height) + 1;
  return true;
}

void HostTree::setShown(NodeId id, bool shown) {
  if (id != kApplicationNode) nodes_.at(id).shown = shown;
}

void HostTree::setFrame(NodeId id, HostFrame frame) { nodes_.at(id).frame = frame; }

void HostTree::setFrameMovingContent(NodeId id, HostFrame frame) {
  Node& node = nodes_.at(id);
  const HostFrame before = node.frame.value_or(frame);
  node.frame = frame;
  moveContent(id, frame.x - before.x, frame.y - before.y);
}

void HostTree::moveContent(NodeId id, double dx, double dy) {
  if (dx == 0 && dy == 0) return;
  Node& node = nodes_.at(id);
  for (auto& entry : node.menu) moveDescription(entry, dx, dy);
  for (NodeId child : node.children) {
    Node& inner = nodes_.at(child);
    if (inner.frame) {
      inner.frame->x += dx;
      inner.frame->y += dy;
    }
    moveContent(child, dx, dy);
  }
}

bool HostTree::scrollBy(NodeId id, double points) {
  Node& area = nodes_.at(id);
  if (area.role != "AXScrollArea" || !area.frame) return false;
  double lowest = area.frame->y + area.frame->height;
  std::vector<NodeId> stack = area.children;
  while (!stack.empty()) {
    const Node& node = nodes_.at(stack.back());
    stack.pop_back();
    if (!node.shown) continue;
    if (node.frame) lowest = std::max(lowest, node.frame->y + node.frame->height);
    stack.insert(stack.end(), node.children.begin(), node.children.end());
  }
  const double reach = lowest - (area.frame->y + area.frame->height);
  area.scrollOffset = std::clamp(area.scrollOffset + points, 0.0, reach);
  return true;
}

bool HostTree::replace(NodeId id, double staleUntil) {
  if (id == kApplicationNode) return false;
  replaceNode(id, staleUntil);
  return true;
}

NodeId HostTree::replaceNode(NodeId id, double staleUntil) {
  // A control rebuilt with its menu open closes the menu first, as a click elsewhere would.
  if (nodes_.at(id).menuOpen) closeMenu(id);
  if (reusesIdentities_) freedIds_.push_back(id);
  const NodeId fresh = newIdentity();
  // The identity came straight back: the rebuilt node is, for every reference, the old one.
  if (fresh == id) return id;
  if (staleUntil > 0) {
    const Node& old = nodes_.at(id);
    stale_[id] = Stale{old.role, old.attributes, frameOf(id), old.children, staleUntil};
  }
  auto handle = nodes_.extract(id);
  handle.key() = fresh;
  const Node& node = nodes_.insert(std::move(handle)).position->second;
  for (NodeId child : node.children) nodes_.at(child).parent = fresh;  // `up` stays valid: the node kept its place
  auto& siblings = nodes_.at(node.parent).children;
  std::replace(siblings.begin(), siblings.end(), id, fresh);
  return fresh;
}

NodeId HostTree::newIdentity() {
  if (!reusesIdentities_ || freedIds_.empty()) return nextId_++;
  const NodeId reused = freedIds_.back();
  freedIds_.pop_back();
  stale_.erase(reused);
  return reused;
}

std::string HostTree::textValue(NodeId id) const {
  const auto* value = textAttribute(nodes_.at(id).attributes, "AXValue");
  return value ? *value : std::string();
}

void HostTree::setTextValue(NodeId id, std::string value) { nodes_.at(id).attributes["AXValue"] = std::move(value); }

bool HostTree::isMenuOpen(NodeId id) const { return nodes_.at(id).menuOpen; }

void HostTree::setMenu(NodeId id, std::vector<HostNode> menu) { nodes_.at(id).menu = std::move(menu); }

void HostTree::closeAllMenus() {
  std::vector<NodeId> popups;
  for (const auto& [id, node] : nodes_) {
    if (node.menuOpen) popups.push_back(id);
  }
  for (NodeId id : popups) closeMenu(id);
}

HostNode HostTree::snapshot() const { return snapshotOf(kApplicationNode); }

HostNode HostTree::snapshotOf(NodeId id) const {
  const Node& node = nodes_.at(id);
  HostNode copy;
  copy.role = node.role;
  copy.key = node.key;
  copy.attributes = node.attributes;
  copy.frame = frameOf(id);
  copy.menu = node.menu;
  for (NodeId child : node.children) {
    if (nodes_.at(child).shown) copy.children.push_back(snapshotOf(child));
  }
  return copy;
}

NodeId HostTree::instantiate(const HostNode& shape, NodeId parent) {
  const NodeId id = newIdentity();
  {
    Node& node = nodes_[id];
    node.parent = parent;
    node.up = &nodes_.at(parent);
    node.role = shape.role;
    node.key = shape.key;
    node.attributes = shape.attributes;
    node.frame = shape.frame;
    node.menu = shape.menu;
  }
  for (const auto& child : shape.children) {
    const NodeId childId = instantiate(child, id);
    nodes_.at(id).children.push_back(childId);
  }
  return id;
}

void HostTree::erase(NodeId id) {
  auto found = nodes_.find(id);
  if (found == nodes_.end()) return;
  const auto children = found->second.children;
  nodes_.erase(found);
  if (reusesIdentities_) freedIds_.push_back(id);
  for (NodeId child : children) erase(child);
}

std::optional<HostFrame> HostTree::frameOf(NodeId id) const {
  const Node& node = nodes_.at(id);
  if (!node.frame) return std::nullopt;
  HostFrame frame = *node.frame;
  for (const Node* ancestor = node.up; ancestor && ancestor->up; ancestor = ancestor->up) {
    frame.y -= ancestor->scrollOffset;
  }
  return frame;
}

std::optional<NodeId> HostTree::ancestorWithRole(NodeId id, std::string_view role) const {
  for (NodeId at = nodes_.at(id).parent; at != kApplicationNode; at = nodes_.at(at).parent) {
    if (nodes_.at(at).role == role) return at;
  }
  return std::nullopt;
}

void HostTree::openMenu(NodeId popup) {
  if (nodes_.at(popup).menuOpen) return;
  // Read in place, not copied: a menu of thousands of families is a large description, and
  // references to the map's nodes survive the insertions below.
  const auto& shapes = nodes_.at(popup).menu;
  for (const auto& shape : shapes) {
    const NodeId id = instantiate(shape, popup);
    Node& node = nodes_.at(popup);
    node.children.push_back(id);
    node.openMenu.push_back(id);
  }
  nodes_.at(popup).menuOpen = true;
}

void HostTree::closeMenuElement(NodeId popup, NodeId menuElement) {
  Node& node = nodes_.at(popup);
  std::erase(node.children, menuElement);
  std::erase(node.openMenu, menuElement);
  erase(menuElement);
  if (node.openMenu.empty()) node.menuOpen = false;
}

void HostTree::closeMenu(NodeId popup) {
  const auto open = nodes_.at(popup).openMenu;
  for (NodeId id : open) closeMenuElement(popup, id);
  nodes_.at(popup).menuOpen = false;
}

void HostTree::select(NodeId item) {
  if (auto choice = choose(item)) showChoice(*choice);
}

std::optional<HostTree::Choice> HostTree::choose(NodeId item) {
  const auto popup = ancestorWithRole(item, "AXPopUpButton");
  if (!popup) return std::nullopt;
  const auto* title = textAttribute(nodes_.at(item).attributes, "AXTitle");
  Choice choice{*popup, title ? *title : std::string()};
  closeMenu(*popup);
  if (replacesPopupOnSelection_) choice.popup = replaceNode(*popup, 0);
  return choice;
}

void HostTree::showChoice(const Choice& choice) {
  const auto popup = nodes_.find(choice.popup);
  if (popup == nodes_.end() || choice.title.empty() || ignoresSelections_) return;
  popup->second.attributes["AXValue"] = choice.title;
}

}  // namespace serifane::sim
