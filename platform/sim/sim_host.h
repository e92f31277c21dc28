#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/accessibility.h"
#include "platform/sim/host_builder.h"
#include "platform/sim/host_node.h"
#include "platform/sim/sim_element.h"
#include "platform/sim/sim_workspace.h"
#include "platform/sim/virtual_clock.h"

namespace serifane::sim {

// The simulated Final Cut Pro: a process in the simulated workspace and the live accessibility
// tree of its interface, answered through SimAccessibility. Popup buttons open their menu on
// "AXPress"; pressing a menu item shows its title in the popup and closes the menu; "AXCancel"
// on a menu closes it. Each request charges virtual time; the host can be busy, quit, have its
// popup scrolled away, or fail chosen requests. Thread-safe: the application reads it from a
// background queue and the main thread at once.
class SimHost final {
 public:
  static constexpr const char* kBundleIdentifier = "com.apple.FinalCut";
  static constexpr double kDefaultRequestCost = 0.001;
  // What a request waits for when no messaging timeout was set on its element.
  static constexpr float kSystemMessagingTimeout = 6.0f;

  // A request that fails instead of being answered. Empty role or request match any.
  struct Fault {
    std::string role;
    std::string request;  // an attribute or an action name
    platform::AXError error = platform::AXError::cannotComplete;
    int times = 1;  // negative: until clearFaults()
    // The answer comes back together with the error code, as the platform sometimes does.
    bool deliversValueAnyway = false;
  };

  // One request that reached the host, recorded while recording is on.
  struct Request {
    std::string role;  // of the element asked; empty when it no longer exists
    std::string name;  // the attribute or action
    bool isAction = false;
    float timeout = 0;  // the messaging timeout in effect (0: none was set)
    platform::AXError result = platform::AXError::success;
    std::thread::id thread;
    std::string context;  // from the request-context function, e.g. a virtual queue's label
  };

  SimHost(SimWorkspace& workspace, VirtualClock& clock, std::vector<HostNode> windows);
  SimHost(const SimHost&) = delete;
  SimHost& operator=(const SimHost&) = delete;

  // The process. start() launches a new process (a new process id) unless one is running;
  // quit() ends it and closes any open menu. Elements of an ended process stop answering.
  SimApplicationRef start();
  void quit();
  bool bringToFront();
  bool isRunning() const;
  // The running process, or the last one; null before the first start.
  SimApplicationRef application() const;

  // Conditions.
  void setRequestCost(double seconds);
  // A busy host answers nothing: every request fails with cannotComplete after its timeout.
  void setBusy(bool busy);
  // Scrolls the nearest scroll area around the node so that the node's vertical centre lies
  // above the visible band, or back. False when no such node or scroll area exists.
  bool setScrolledOutOfView(bool scrolledOut, std::string_view key = build::kFontPopupKey);
  // A hidden node and its subtree vanish from their parent's children; their elements stop answering.
  bool setShown(std::string_view key, bool shown);
  bool setFrame(std::string_view key, HostFrame frame);
  // The node gets a new identity, as when the host rebuilds a control: old elements stop answering.
  bool replaceElement(std::string_view key);

  // The popup with the key: the text it shows and whether its menu is open.
  std::string shownValue(std::string_view key = build::kFontPopupKey) const;
  bool setShownValue(std::string value, std::string_view key = build::kFontPopupKey);
  bool isMenuOpen(std::string_view key = build::kFontPopupKey) const;
  // What the popup's next press opens.
  bool setMenu(std::vector<HostNode> menu, std::string_view key = build::kFontPopupKey);
  // Pressing a menu item still closes the menu but leaves the popup showing what it showed.
  void setIgnoresSelections(bool ignores);
  // Pressing a menu item gives the popup a new identity, as when the inspector is rebuilt.
  void setReplacesPopupOnSelection(bool replaces);

  void injectFault(Fault fault);
  void clearFaults();

  // Every request that reached the host, recorded or not.
  std::size_t requestCount() const;
  void setRecordsRequests(bool records);
  std::vector<Request> recordedRequests() const;
  void clearRecordedRequests();
  // Called on each request's thread to label it, e.g. with VirtualScheduler::currentQueue.
  void setRequestContext(std::function<std::string()> context);

  // The accessibility requests, as SimAccessibility passes them on.
  bool serves(platform::ProcessId pid) const;
  platform::AXCopyResult copyAttributeValue(const SimElement& element, std::string_view attribute);
  platform::AXError performAction(const SimElement& element, std::string_view action);

 private:
  struct Node {
    NodeId parent = 0;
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
  // What one request does before its time is charged.
  struct Outcome {
    platform::AXCopyResult answer;
    double cost = 0;
  };

  NodeId instantiate(const HostNode& spec, NodeId parent);
  void erase(NodeId id);
  const Node* live(NodeId id) const;
  std::optional<NodeId> find(std::string_view key) const;
  std::optional<HostFrame> frameOf(NodeId id) const;
  std::optional<NodeId> ancestorWithRole(NodeId id, std::string_view role) const;
  platform::AXElementRef elementFor(NodeId id) const;
  std::optional<platform::AXCopyResult> takeFault(NodeId id, std::string_view request, bool isAction);
  platform::AXCopyResult readAttribute(NodeId id, std::string_view attribute) const;
  platform::AXError act(NodeId id, std::string_view action);
  void openMenu(NodeId popup);
  void closeMenuElement(NodeId popup, NodeId menuElement);
  void closeMenu(NodeId popup);
  void closeAllMenus();
  void select(NodeId item);
  void replaceLocked(NodeId id);
  platform::AXCopyResult serve(const SimElement& element, std::string_view name, bool isAction);

  SimWorkspace& workspace_;
  VirtualClock& clock_;
  mutable std::mutex mutex_;
  std::unordered_map<NodeId, Node> nodes_;
  NodeId nextId_ = 1;
  SimApplicationRef application_;
  double requestCost_ = kDefaultRequestCost;
  bool busy_ = false;
  bool ignoresSelections_ = false;
  bool replacesPopupOnSelection_ = false;
  std::vector<Fault> faults_;
  std::size_t requestCount_ = 0;
  bool recording_ = false;
  std::vector<Request> recorded_;
  std::function<std::string()> context_;
};

}  // namespace serifane::sim
