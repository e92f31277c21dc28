#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/accessibility.h"
#include "platform/sim/sim_element.h"
#include "platform/sim/sim_workspace.h"
#include "platform/sim/virtual_clock.h"
#include "simhost/host_builder.h"
#include "simhost/host_fault.h"
#include "simhost/host_node.h"
#include "simhost/host_tree.h"

namespace serifane::sim {

// The simulated Final Cut Pro: a process in the simulated workspace and the live interface of
// HostTree, answered through SimAccessibility. Each request charges virtual time; the host can be
// busy, stall for a while from a given request on, quit, have its popup scrolled away, and fail
// the way a real application's accessibility does: chosen requests fail, succeed empty, or are
// slow (see HostFault); menus open late and choices show late; a popup's press may be answered
// only once its menu closes; latency varies; rebuilt elements answer stale data for a while, and
// identities are reused. Changes that come late fall due with the virtual clock and are made by
// whichever request or query comes next. Thread-safe: the application reads it from a background
// queue and the main thread at once.
class SimHost final {
 public:
  static constexpr const char* kBundleIdentifier = "com.apple.FinalCut";
  static constexpr double kDefaultRequestCost = 0.001;
  // What a request waits for when no messaging timeout was set on its element.
  static constexpr float kSystemMessagingTimeout = 6.0f;

  using Fault = HostFault;

  // One request that reached the host, recorded while recording is on.
  struct Request {
    std::string role;  // of the element asked; empty when it no longer exists
    std::string name;  // the attribute or action; the attributes of one request joined by "+"
    bool isAction = false;
    float timeout = 0;  // the messaging timeout in effect (0: none was set)
    // The result of the request, or of its one attribute.
    platform::AXError result = platform::AXError::success;
    std::thread::id thread;
    std::string context;  // from the request-context function, e.g. a virtual queue's label
    NodeId node = 0;      // the element asked
    // The popup button the element is or lies in (a menu item's popup), when it does.
    std::optional<NodeId> popup;
    std::string text;  // a text answered to a read; the texts of one request joined by "+"
    double end = 0;    // the virtual time when the answer came, or the timeout passed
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
  // Each request costs up to this much more than the request cost, drawn anew each time.
  void setRequestCostSpread(double seconds);
  // Seeds the generator behind cost spreads and faults with a probability.
  void setRandomSeed(std::uint64_t seed);
  // Each request also takes this long for real, outside the host's lock, so that requests from
  // two threads overlap as they do with a real application.
  void setRealLatency(std::chrono::microseconds latency);
  // A busy host answers nothing: every request fails with cannotComplete after its timeout.
  void setBusy(bool busy);
  // The host stalls, as while it renders or saves, from the request with this number on (see
  // requestCount; the next one when it is 0) for `seconds` of virtual time, so that a stall may
  // begin and end in the middle of a walk. A request that comes meanwhile is answered once the
  // stall is over when that is within its timeout; otherwise it fails with cannotComplete at its
  // timeout, and an action it asked for is done once the stall is over, as the host gets to it.
  void stallAt(std::size_t requestNumber, double seconds);
  // When the stall under way, or the last one, ends; none before a stall began.
  std::optional<double> stallEnd() const;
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
  // The node gets a new identity, as when the host rebuilds a control: old elements stop answering,
  // after answering reads with the data of the moment for `staleFor` seconds.
  bool replaceElement(std::string_view key, double staleFor = 0);
  // Identities of elements that are gone are handed out again (see HostTree).
  void setReusesIdentities(bool reuses);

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
  // A pressed popup opens its menu this long after the press.
  void setMenuDelay(double seconds);
  // A pressed popup opens its menu, but the press is answered only once the menu's tracking ends,
  // as Final Cut Pro's is on a Mac: it fails with cannotComplete at its timeout, the menu open.
  void setAnswersPopupPressWhenMenuCloses(bool answers);
  // A pressed menu item closes its menu at once; the popup shows the choice this long after.
  void setSelectionDelay(double seconds);

  void injectFault(Fault fault);
  void clearFaults();

  // Every request that reached the host, recorded or not. A read of several attributes at once
  // is one request, and so is its cost; faults catch each of its attributes as they would a
  // request of its own (of the same number), and a slow one slows the whole request.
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
  platform::AXMultipleCopyResult copyMultipleAttributeValues(const SimElement& element,
                                                             std::span<const std::string_view> attributes);
  platform::AXError performAction(const SimElement& element, std::string_view action);

 private:
  // Runs `change` on the node with the key and tells the observers; false when there is none or
  // the change did not apply.
  template <typename Change>
  bool withNode(std::string_view key, Change change);
  void notifyChanged() const;
  // One request for each of `names`, all of them attributes or one action.
  platform::AXMultipleCopyResult serve(const SimElement& element, std::span<const std::string_view> names,
                                       bool isAction);
  // The answers of a request that reached a live or stale element; `cost` is what it takes.
  platform::AXMultipleCopyResult answer(const SimElement& element, std::span<const std::string_view> names,
                                        bool isAction, bool live, const std::string& role, std::size_t number,
                                        double patience, double& cost, bool& changed);
  platform::AXCopyResult answerNormally(const SimElement& element, std::string_view name, bool isAction, bool live);
  // The answer to one name of a request that a fault caught, other than by slowness.
  platform::AXCopyResult answerFaulted(const HostFault& fault, const SimElement& element, std::string_view name,
                                       bool isAction, bool live);
  // An action the host carries out now, or, for a late menu or choice, begins now.
  platform::AXError perform(NodeId node, std::string_view action);
  void performIfLive(NodeId node, const std::string& action);
  // Changes that come later: each runs under the lock once the clock has reached its time.
  void later(double due, std::function<void()> change);
  // Makes the changes that have fallen due by `now` (the clock's time when none is given); true
  // when there were any.
  bool makeDueChanges(std::optional<double> now = std::nullopt) const;
  // Begins the stall drawn for the request with this number, if any.
  void beginStallAt(std::size_t number);

  SimWorkspace& workspace_;
  VirtualClock& clock_;
  mutable std::mutex mutex_;
  // Mutable: a change that has fallen due is made by whoever looks first, queries included.
  mutable HostTree tree_;
  mutable std::multimap<double, std::function<void()>> dueChanges_;
  SimApplicationRef application_;
  double requestCost_ = kDefaultRequestCost;
  double requestCostSpread_ = 0;
  std::chrono::microseconds realLatency_{0};
  double menuDelay_ = 0;
  double selectionDelay_ = 0;
  bool busy_ = false;
  // Stalls to come, by the number of the request that begins each, and the end of the last begun.
  std::multimap<std::size_t, double> stallsToCome_;
  std::optional<double> stallEnd_;
  bool answersPopupPressWhenMenuCloses_ = false;
  HostFaults faults_;
  std::mt19937_64 random_;
  std::size_t requestCount_ = 0;
  bool recording_ = false;
  std::vector<Request> recorded_;
  std::function<std::string()> context_;
  std::map<ChangeObserverId, std::function<void()>> changeObservers_;
  ChangeObserverId nextChangeObserver_ = 1;
};

}  // namespace serifane::sim
