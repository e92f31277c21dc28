#include "platform/sim/sim_host.h"

#include <algorithm>
#include <utility>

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

bool isKnownOptionalAttribute(std::string_view attribute) {
  return attribute == "AXDescription" || attribute == "AXTitle" || attribute == "AXValue" ||
         attribute == "AXPosition" || attribute == "AXSize";
}

}  // namespace

SimHost::SimHost(SimWorkspace& workspace, VirtualClock& clock, std::vector<HostNode> windows)
    : workspace_(workspace), clock_(clock) {
  Node& application = nodes_[kApplicationNode];
  application.role = "AXApplication";
  application.attributes["AXTitle"] = std::string("Final Cut Pro");
  for (const auto& window : windows) {
    const NodeId id = instantiate(window, kApplicationNode);
    nodes_[kApplicationNode].children.push_back(id);
  }
}

// --- the process -------------------------------------------------------------------------------

SimApplicationRef SimHost::start() {
  {
    std::lock_guard lock(mutex_);
    if (application_ && !application_->isTerminated()) return application_;
    // A new process starts with its menus closed.
    closeAllMenus();
  }
  auto started = workspace_.startApplication(std::string(kBundleIdentifier));
  std::lock_guard lock(mutex_);
  application_ = started;
  return started;
}

void SimHost::quit() {
  SimApplicationRef ending;
  {
    std::lock_guard lock(mutex_);
    ending = application_;
    closeAllMenus();
  }
  if (ending) workspace_.endApplication(ending);
}

bool SimHost::bringToFront() { return workspace_.bringToFront(application()); }

bool SimHost::isRunning() const {
  std::lock_guard lock(mutex_);
  return application_ && !application_->isTerminated();
}

SimApplicationRef SimHost::application() const {
  std::lock_guard lock(mutex_);
  return application_;
}

// --- conditions --------------------------------------------------------------------------------

void SimHost::setRequestCost(double seconds) {
  std::lock_guard lock(mutex_);
  requestCost_ = std::max(seconds, 0.0);
}

void SimHost::setBusy(bool busy) {
  std::lock_guard lock(mutex_);
  busy_ = busy;
}

bool SimHost::setScrolledOutOfView(bool scrolledOut, std::string_view key) {
  std::lock_guard lock(mutex_);
  const auto id = find(key);
  if (!id) return false;
  const auto area = ancestorWithRole(*id, "AXScrollArea");
  if (!area) return false;
  Node& scroller = nodes_.at(*area);
  if (!scrolledOut) {
    scroller.scrollOffset = 0;
    return true;
  }
  scroller.scrollOffset = 0;
  const auto target = frameOf(*id);
  const auto band = frameOf(*area);
  if (!target || !band) return false;
  // Scrolled until the node's centre lies a node's height above the band's top edge.
  scroller.scrollOffset = (target->y + target->height / 2) - band->y + std::abs(target->height) + 1;
  return true;
}

bool SimHost::setShown(std::string_view key, bool shown) {
  std::lock_guard lock(mutex_);
  const auto id = find(key);
  if (!id || *id == kApplicationNode) return false;
  nodes_.at(*id).shown = shown;
  return true;
}

bool SimHost::setFrame(std::string_view key, HostFrame frame) {
  std::lock_guard lock(mutex_);
  const auto id = find(key);
  if (!id) return false;
  nodes_.at(*id).frame = frame;
  return true;
}

bool SimHost::replaceElement(std::string_view key) {
  std::lock_guard lock(mutex_);
  const auto id = find(key);
  if (!id || *id == kApplicationNode) return false;
  replaceLocked(*id);
  return true;
}

std::string SimHost::shownValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto id = find(key);
  if (!id) return {};
  const auto* value = textAttribute(nodes_.at(*id).attributes, "AXValue");
  return value ? *value : std::string();
}

bool SimHost::setShownValue(std::string value, std::string_view key) {
  std::lock_guard lock(mutex_);
  const auto id = find(key);
  if (!id) return false;
  nodes_.at(*id).attributes["AXValue"] = std::move(value);
  return true;
}

bool SimHost::isMenuOpen(std::string_view key) const {
  std::lock_guard lock(mutex_);
  const auto id = find(key);
  return id && nodes_.at(*id).menuOpen;
}

bool SimHost::setMenu(std::vector<HostNode> menu, std::string_view key) {
  std::lock_guard lock(mutex_);
  const auto id = find(key);
  if (!id) return false;
  nodes_.at(*id).menu = std::move(menu);
  return true;
}

void SimHost::setIgnoresSelections(bool ignores) {
  std::lock_guard lock(mutex_);
  ignoresSelections_ = ignores;
}

void SimHost::setReplacesPopupOnSelection(bool replaces) {
  std::lock_guard lock(mutex_);
  replacesPopupOnSelection_ = replaces;
}

void SimHost::injectFault(Fault fault) {
  std::lock_guard lock(mutex_);
  if (fault.times != 0) faults_.push_back(std::move(fault));
}

void SimHost::clearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

// --- counting ----------------------------------------------------------------------------------

std::size_t SimHost::requestCount() const {
  std::lock_guard lock(mutex_);
  return requestCount_;
}

void SimHost::setRecordsRequests(bool records) {
  std::lock_guard lock(mutex_);
  recording_ = records;
}

std::vector<SimHost::Request> SimHost::recordedRequests() const {
  std::lock_guard lock(mutex_);
  return recorded_;
}

void SimHost::clearRecordedRequests() {
  std::lock_guard lock(mutex_);
  recorded_.clear();
}

void SimHost::setRequestContext(std::function<std::string()> context) {
  std::lock_guard lock(mutex_);
  context_ = std::move(context);
}

// --- requests ----------------------------------------------------------------------------------

bool SimHost::serves(platform::ProcessId pid) const {
  std::lock_guard lock(mutex_);
  return application_ && application_->processIdentifier() == pid;
}

AXCopyResult SimHost::copyAttributeValue(const SimElement& element, std::string_view attribute) {
  return serve(element, attribute, false);
}

AXError SimHost::performAction(const SimElement& element, std::string_view action) {
  return serve(element, action, true).error;
}

AXCopyResult SimHost::serve(const SimElement& element, std::string_view name, bool isAction) {
  std::function<std::string()> contextOf;
  {
    std::lock_guard lock(mutex_);
    contextOf = context_;
  }
  // Outside the lock: the context function may take locks of its own.
  std::string context = contextOf ? contextOf() : std::string();

  AXCopyResult answer;
  double cost = 0;
  {
    std::lock_guard lock(mutex_);
    ++requestCount_;
    const float timeout = element.messagingTimeout();
    const double patience = timeout > 0 ? timeout : kSystemMessagingTimeout;
    std::string role;
    if (!application_ || application_->isTerminated() || application_->processIdentifier() != element.pid()) {
      answer = {AXError::cannotComplete, std::nullopt};
    } else if (busy_ || requestCost_ > patience) {
      answer = {AXError::cannotComplete, std::nullopt};
      cost = patience;
    } else {
      cost = requestCost_;
      const Node* node = live(element.node());
      if (node) role = node->role;
      if (!node) {
        answer = {AXError::invalidUIElement, std::nullopt};
      } else if (auto fault = takeFault(element.node(), name, isAction)) {
        answer = std::move(*fault);
      } else if (isAction) {
        answer = {act(element.node(), name), std::nullopt};
      } else {
        answer = readAttribute(element.node(), name);
      }
    }
    if (recording_) {
      recorded_.push_back({std::move(role), std::string(name), isAction, timeout, answer.error,
                           std::this_thread::get_id(), std::move(context)});
    }
  }
  clock_.advance(cost);
  return answer;
}

std::optional<AXCopyResult> SimHost::takeFault(NodeId id, std::string_view request, bool isAction) {
  const Node& node = nodes_.at(id);
  for (auto fault = faults_.begin(); fault != faults_.end(); ++fault) {
    if (!fault->role.empty() && fault->role != node.role) continue;
    if (!fault->request.empty() && fault->request != request) continue;
    AXCopyResult answer{fault->error, std::nullopt};
    if (fault->deliversValueAnyway && !isAction) answer.value = readAttribute(id, request).value;
    if (fault->times > 0 && --fault->times == 0) faults_.erase(fault);
    return answer;
  }
  return std::nullopt;
}

AXCopyResult SimHost::readAttribute(NodeId id, std::string_view attribute) const {
  const Node& node = nodes_.at(id);
  if (attribute == "AXRole") return {AXError::success, node.role};
  if (auto given = node.attributes.find(attribute); given != node.attributes.end()) {
    return {AXError::success, given->second};
  }
  if (attribute == "AXChildren" || (attribute == "AXWindows" && id == kApplicationNode)) {
    std::vector<platform::AXElementRef> shown;
    for (NodeId child : node.children) {
      if (nodes_.at(child).shown) shown.push_back(elementFor(child));
    }
    return {AXError::success, std::move(shown)};
  }
  if (attribute == "AXPosition" || attribute == "AXSize") {
    const auto frame = frameOf(id);
    if (!frame) return {AXError::noValue, std::nullopt};
    if (attribute == "AXPosition") return {AXError::success, platform::AXValueBox::of(platform::AXPoint{frame->x, frame->y})};
    return {AXError::success, platform::AXValueBox::of(platform::AXSize{frame->width, frame->height})};
  }
  if (isKnownOptionalAttribute(attribute)) return {AXError::noValue, std::nullopt};
  return {AXError::attributeUnsupported, std::nullopt};
}

AXError SimHost::act(NodeId id, std::string_view action) {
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

// --- the live tree -----------------------------------------------------------------------------

NodeId SimHost::instantiate(const HostNode& spec, NodeId parent) {
  const NodeId id = nextId_++;
  {
    Node& node = nodes_[id];
    node.parent = parent;
    node.role = spec.role;
    node.key = spec.key;
    node.attributes = spec.attributes;
    node.frame = spec.frame;
    node.menu = spec.menu;
  }
  for (const auto& child : spec.children) {
    const NodeId childId = instantiate(child, id);
    nodes_.at(id).children.push_back(childId);
  }
  return id;
}

void SimHost::erase(NodeId id) {
  auto found = nodes_.find(id);
  if (found == nodes_.end()) return;
  const auto children = found->second.children;
  nodes_.erase(found);
  for (NodeId child : children) erase(child);
}

const SimHost::Node* SimHost::live(NodeId id) const {
  auto found = nodes_.find(id);
  if (found == nodes_.end()) return nullptr;
  for (NodeId at = id; at != kApplicationNode;) {
    const Node& node = nodes_.at(at);
    if (!node.shown) return nullptr;
    at = node.parent;
  }
  return &found->second;
}

std::optional<NodeId> SimHost::find(std::string_view key) const {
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

std::optional<HostFrame> SimHost::frameOf(NodeId id) const {
  const Node& node = nodes_.at(id);
  if (!node.frame) return std::nullopt;
  HostFrame frame = *node.frame;
  for (NodeId at = node.parent; at != kApplicationNode;) {
    const Node& ancestor = nodes_.at(at);
    frame.y -= ancestor.scrollOffset;
    at = ancestor.parent;
  }
  return frame;
}

std::optional<NodeId> SimHost::ancestorWithRole(NodeId id, std::string_view role) const {
  for (NodeId at = nodes_.at(id).parent; at != kApplicationNode; at = nodes_.at(at).parent) {
    if (nodes_.at(at).role == role) return at;
  }
  return std::nullopt;
}

platform::AXElementRef SimHost::elementFor(NodeId id) const {
  return std::make_shared<SimElement>(application_->processIdentifier(), id);
}

void SimHost::openMenu(NodeId popup) {
  if (nodes_.at(popup).menuOpen) return;
  const auto specs = nodes_.at(popup).menu;
  for (const auto& spec : specs) {
    const NodeId id = instantiate(spec, popup);
    Node& node = nodes_.at(popup);
    node.children.push_back(id);
    node.openMenu.push_back(id);
  }
  nodes_.at(popup).menuOpen = true;
}

void SimHost::closeMenuElement(NodeId popup, NodeId menuElement) {
  Node& node = nodes_.at(popup);
  std::erase(node.children, menuElement);
  std::erase(node.openMenu, menuElement);
  erase(menuElement);
  if (node.openMenu.empty()) node.menuOpen = false;
}

void SimHost::closeMenu(NodeId popup) {
  const auto open = nodes_.at(popup).openMenu;
  for (NodeId id : open) closeMenuElement(popup, id);
  nodes_.at(popup).menuOpen = false;
}

void SimHost::closeAllMenus() {
  std::vector<NodeId> popups;
  for (const auto& [id, node] : nodes_) {
    if (node.menuOpen) popups.push_back(id);
  }
  for (NodeId id : popups) closeMenu(id);
}

void SimHost::select(NodeId item) {
  const auto popup = ancestorWithRole(item, "AXPopUpButton");
  if (!popup) return;
  const auto* title = textAttribute(nodes_.at(item).attributes, "AXTitle");
  if (title && !title->empty() && !ignoresSelections_) nodes_.at(*popup).attributes["AXValue"] = *title;
  closeMenu(*popup);
  if (replacesPopupOnSelection_) replaceLocked(*popup);
}

void SimHost::replaceLocked(NodeId id) {
  const NodeId fresh = nextId_++;
  auto handle = nodes_.extract(id);
  handle.key() = fresh;
  const Node& node = nodes_.insert(std::move(handle)).position->second;
  for (NodeId child : node.children) nodes_.at(child).parent = fresh;
  auto& siblings = nodes_.at(node.parent).children;
  std::replace(siblings.begin(), siblings.end(), id, fresh);
}

}  // namespace serifane::sim
