#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/accessibility.h"
#include "platform/sim/host_builder.h"
#include "platform/sim/host_node.h"
#include "platform/sim/host_tree.h"
#include "platform/sim/sim_element.h"
#include "platform/sim/sim_workspace.h"
#include "platform/sim/virtual_clock.h"

namespace serifane::sim {

// The simulated Final Cut Pro: a process in the simulated workspace and the live interface of
// HostTree, answered through SimAccessibility. Each request charges virtual time; the host can be
// busy, quit, have its popup scrolled away, or fail chosen requests. Thread-safe: the application
// reads it from a background queue and the main thread at once.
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
  // Like setFrame, and every frame below the node moves as far as the node did: a window or a
  // panel moved or resized together with what it holds.
  bool setFrameMovingContent(std::string_view key, HostFrame frame);
  // Scrolls the content of the scroll area with the key up by `points` (down when negative), no
  // further than between its top and the bottom of its lowest frame. False when it is no scroll area.
  bool scrollBy(std::string_view key, double points);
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

  // Views of the model learn of a change of what the interface shows (a value, a menu opening or
  // closing, a frame, scrolling, showing or hiding, the process starting or quitting) through an
  // observer. It is called on the thread that made the change, outside the host's lock, and may
  // read the host. A call under way on another thread may still finish after its removal.
  using ChangeObserverId = std::uint64_t;
  ChangeObserverId addChangeObserver(std::function<void()> observer);
  void removeChangeObserver(ChangeObserverId id);

  // The live tree as it stands, for views of the model: shown nodes only, frames as scrolled,
  // open menus as children of their popups. Asks nothing of the process and is not counted.
  HostNode snapshot() const;

  // The accessibility requests, as SimAccessibility passes them on.
  bool serves(platform::ProcessId pid) const;
  platform::AXCopyResult copyAttributeValue(const SimElement& element, std::string_view attribute);
  platform::AXError performAction(const SimElement& element, std::string_view action);

 private:
  // Runs `change` on the node with the key and tells the observers; false when there is none or
  // the change did not apply.
  template <typename Change>
  bool withNode(std::string_view key, Change change);
  void notifyChanged();
  platform::AXCopyResult serve(const SimElement& element, std::string_view name, bool isAction);
  std::optional<platform::AXCopyResult> takeFault(const std::string& role, const SimElement& element,
                                                  std::string_view request, bool isAction);

  SimWorkspace& workspace_;
  VirtualClock& clock_;
  mutable std::mutex mutex_;
  HostTree tree_;
  SimApplicationRef application_;
  double requestCost_ = kDefaultRequestCost;
  bool busy_ = false;
  std::vector<Fault> faults_;
  std::size_t requestCount_ = 0;
  bool recording_ = false;
  std::vector<Request> recorded_;
  std::function<std::string()> context_;
  std::map<ChangeObserverId, std::function<void()>> changeObservers_;
  ChangeObserverId nextChangeObserver_ = 1;
};

}  // namespace serifane::sim
