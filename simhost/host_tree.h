#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/accessibility.h"
#include "platform/sim/sim_element.h"
#include "simhost/host_node.h"

namespace serifane::sim {

// The live interface of the simulated host: nodes built from HostNode descriptions, the menus
// popups open and close, scrolling and hiding. Popup buttons open their menu on "AXPress";
// pressing a menu item shows its title in the popup and closes the menu; "AXCancel" on a menu
// closes it. A replaced node may stay readable for a while under its old identity, answering
// with what it showed then; identities may be handed out again. Not thread-safe: SimHost guards it.
class HostTree final {
 public:
  explicit HostTree(const std::vector<HostNode>& windows);
  // Nodes point at their parents, so a copy would point into the original.
  HostTree(const HostTree&) = delete;
  HostTree& operator=(const HostTree&) = delete;

  // The first node with the key, depth-first; none for the empty key.
  std::optional<NodeId> find(std::string_view key) const;
  // The role of a node that exists and is shown with all its ancestors.
  std::optional<std::string> liveRole(NodeId id) const;
  // The role of a replaced node that still answers under its old identity at `now`.
  std::optional<std::string> staleRole(NodeId id, double now);
  // The key of a node; empty when it has none or does not exist.
  std::string_view keyOf(NodeId id) const;
  // The popup button a node is, or lies in.
  std::optional<NodeId> popupOf(NodeId id) const;

  // Answers for a live node, or for a stale one what it showed when it was replaced; elements in
  // the answer belong to process `pid`.
  platform::AXCopyResult read(NodeId id, std::string_view attribute, platform::ProcessId pid) const;
  platform::AXError act(NodeId id, std::string_view action);

  // A menu item pressed, its title not shown yet: the item's menu closes at once (and the popup is
  // rebuilt when selections do that); showChoice shows the title later.
  struct Choice {
    NodeId popup;
    std::string title;
  };
  std::optional<Choice> choose(NodeId item);
  void showChoice(const Choice& choice);

  bool setScrolledOutOfView(NodeId id, bool scrolledOut);
  void setShown(NodeId id, bool shown);
  void setFrame(NodeId id, HostFrame frame);
  void setFrameMovingContent(NodeId id, HostFrame frame);
  bool scrollBy(NodeId id, double points);
  // A new identity for the node; returns false for the application node. Until `staleUntil` the
  // old identity still answers reads with what the node showed now.
  bool replace(NodeId id, double staleUntil = 0);
  std::string textValue(NodeId id) const;
  void setTextValue(NodeId id, std::string value);
  bool isMenuOpen(NodeId id) const;
  void setMenu(NodeId id, std::vector<HostNode> menu);
  void closeAllMenus();
  void setIgnoresSelections(bool ignores) { ignoresSelections_ = ignores; }
  void setReplacesPopupOnSelection(bool replaces) { replacesPopupOnSelection_ = replaces; }
  // Identities of nodes that are gone are handed out again, latest first, as a platform may reuse
  // the addresses behind its element references.
  void setReusesIdentities(bool reuses) { reusesIdentities_ = reuses; }

  // The application node and what is shown below it, frames as scrolled, open menus included.
  HostNode snapshot() const;

 private:
  struct Node {
    NodeId parent = 0;
    // The parent's node: the map keeps its nodes in place, so ancestor walks need no look-ups.
    Node* up = nullptr;
    std::string role;
    std::string key;
    std::map<std::string, platform::AXValue, std::less<>> attributes;
    std::optional<HostFrame> frame;
    double scrollOffset = 0;  // how far a scroll area's content has moved up
    std::vector<NodeId> children;
    std::vector<HostNode> menu;
    std::vector<NodeId> openMenu;
    bool menuOpen = false;
    bool shown = true;
  };

  // What a replaced node showed, answered under its old identity for a while.
  struct Stale {
    std::string role;
    std::map<std::string, platform::AXValue, std::less<>> attributes;
    std::optional<HostFrame> frame;
    std::vector<NodeId> children;
    double until = 0;
  };

  NodeId newIdentity();
  // The node under a new identity, which is returned (the same one when it came straight back).
  NodeId replaceNode(NodeId id, double staleUntil);
  NodeId instantiate(const HostNode& shape, NodeId parent);
  void erase(NodeId id);
  std::optional<HostFrame> frameOf(NodeId id) const;
  void moveContent(NodeId id, double dx, double dy);
  std::optional<NodeId> ancestorWithRole(NodeId id, std::string_view role) const;
  void openMenu(NodeId popup);
  void closeMenuElement(NodeId popup, NodeId menuElement);
  void closeMenu(NodeId popup);
  void select(NodeId item);
  HostNode snapshotOf(NodeId id) const;

  std::unordered_map<NodeId, Node> nodes_;
  std::unordered_map<NodeId, Stale> stale_;
  NodeId nextId_ = kApplicationNode + 1;
  std::vector<NodeId> freedIds_;
  bool ignoresSelections_ = false;
  bool replacesPopupOnSelection_ = false;
  bool reusesIdentities_ = false;
};

}  // namespace serifane::sim
