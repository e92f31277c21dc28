#include "fcp/font_target_search.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fcp/ax_read.h"
#include "fcp/description_match.h"
#include "fcp/whole_read.h"
#include "geometry/overlay_geometry.h"
#include "platform/forwarding_accessibility.h"

namespace serifane::fcp {

namespace {

using platform::AXElementRef;

constexpr std::array<std::string_view, 3> kWindowWalkRoles{"AXWindow", "AXGroup", "AXSplitGroup"};
constexpr std::array<std::string_view, 5> kInspectorTabTitles{"文本检查器", "文字检查器", "文字檢閱器", "文本檢閱器",
                                                              "text inspector"};
constexpr std::array<std::string_view, 3> kInspectorWalkRoles{"AXGroup", "AXScrollArea", "AXSplitGroup"};
constexpr std::array<std::string_view, 3> kFontFamilyLabels{"字体系列", "字體系列", "font family"};

// One budget for both phases, so a tracking tick stays short even when Final Cut Pro is slow;
// tested between requests, so a call may overrun it by one node's requests. A search also gives
// up once Final Cut Pro has answered none of its requests for kSilenceLimit, as a read does: a
// stall that begins during the search is told as soon as a stall in the middle of a read.
constexpr double kTimeBudget = 1.5;
// Bound the work on a large interface: the window walk examines at most this many entries...
constexpr std::size_t kWindowWalkEntryLimit = 300;
// ...and expands no entry deeper than this (windows are depth 0).
constexpr int kWindowWalkDepthLimit = 15;
// The inspector walk visits at most this many nodes, none deeper than this below the inspector.
constexpr int kInspectorVisitBudget = 600;
constexpr int kInspectorDepthLimit = 15;

// The search's reads, each telling `patience` whether Final Cut Pro answered it.
class HeardRequests final : public platform::ForwardingAccessibility {
 public:
  HeardRequests(platform::Accessibility& accessibility, Patience& patience)
      : ForwardingAccessibility(accessibility), patience_(patience) {}

  platform::AXCopyResult copyAttributeValue(const AXElementRef& element, std::string_view attribute) override {
    return patience_.asked([&] { return inner().copyAttributeValue(element, attribute); },
                           [](const platform::AXCopyResult& answer) { return replyTo(answer.error); });
  }
  platform::AXMultipleCopyResult copyMultipleAttributeValues(const AXElementRef& element,
                                                             std::span<const std::string_view> attributes) override {
    return patience_.asked([&] { return inner().copyMultipleAttributeValues(element, attributes); },
                           [](const platform::AXMultipleCopyResult& answer) { return replyTo(answer.error); });
  }

 private:
  Patience& patience_;
};

// Whether the search's time is up: its deadline passed, or Final Cut Pro fell silent. Both end the
// search alike, and report alike.
struct SearchTime {
  const platform::Clock& clock;
  double deadline;
  const Patience& patience;

  bool isUp() const { return clock.uptime() >= deadline || patience.isSilent(); }
};

bool isOneOf(std::string_view role, std::span<const std::string_view> roles) {
  return std::find(roles.begin(), roles.end(), role) != roles.end();
}

// A description in double quotes. Quotes, backslashes and control characters are escaped so the
// report stays one line.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string windowWalkReport(std::size_t windows, std::size_t processed, std::size_t queued, std::size_t inspectors,
                             const std::vector<std::string>& tabs) {
  std::string list = "[";
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (i > 0) list += ", ";
    list += quoted(tabs[i]);
  }
  list += "]";
  return "windows=" + std::to_string(windows) + " nodes=" + std::to_string(processed) + "/" +
         std::to_string(queued) + " inspectors=" + std::to_string(inspectors) + " tabs=" + list;
}

// An element's role and description, asked for together: one request, where the description
// alone tells a tab button or a popup apart.
constexpr std::array<std::string_view, 2> kRoleAndDescription{"AXRole", "AXDescription"};

// Phase 1: the text inspector, as the grandparent of its tab button, breadth-first.
struct WindowWalk {
  static constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);

  // An element queued, and once examined what was read of it.
  struct Entry {
    AXElementRef node;
    int depth;
    std::size_t parent;  // the parent's entry; kNoParent for a window
    std::string role{};
    std::string description{};
    // The children's entries, for an element whose children were read.
    std::optional<std::vector<std::size_t>> children{};
  };

  platform::Accessibility& ax;
  const SearchTime& time;
  std::vector<Entry> queue;
  std::vector<std::string> tabs;
  std::vector<std::size_t> candidates;  // entries of inspectors, each element once
  std::size_t processed = 0;

  void run(const std::vector<AXElementRef>& windows) {
    for (const auto& window : windows) queue.push_back({window, 0, kNoParent});
    for (std::size_t i = 0; i < queue.size(); ++i) {
      if (time.isUp()) return;
      examine(i);
      ++processed;
      if (processed >= kWindowWalkEntryLimit) return;
    }
  }

  void examine(std::size_t index) {
    auto texts = axStrings(ax, queue[index].node, kRoleAndDescription);
    queue[index].role = std::move(texts[0]);
    queue[index].description = std::move(texts[1]);
    const Entry& entry = queue[index];
    if (entry.role == "AXCheckBox") {
      tabs.push_back(entry.description);
      // A tab sitting directly in a window names no inspector.
      if (lowercasedDescriptionIsOneOf(entry.description, kInspectorTabTitles) && entry.depth >= 2) {
        addCandidate(queue[entry.parent].parent);
      }
    }
    if (entry.depth <= kWindowWalkDepthLimit && isOneOf(entry.role, kWindowWalkRoles)) {
      const int depth = entry.depth + 1;
      std::vector<std::size_t> inner;
      // The queue grows here: the entry is reached by its index from now on.
      for (auto& child : children(ax, queue[index].node)) {
        inner.push_back(queue.size());
        queue.push_back({std::move(child), depth, index});
      }
      queue[index].children = std::move(inner);
    }
  }

  void addCandidate(std::size_t inspector) {
    const bool known = std::any_of(candidates.begin(), candidates.end(), [&](std::size_t candidate) {
      return ax.isEqual(queue[candidate].node, queue[inspector].node);
    });
    if (!known) candidates.push_back(inspector);
  }
};

// Phase 2: the visible font-family popup inside the inspector, depth-first. What the window walk
// read of an element is not asked again: most of the inspector's outer elements were examined there.
struct InspectorWalk {
  platform::Accessibility& ax;
  const SearchTime& time;
  const std::vector<WindowWalk::Entry>& examined;
  int budget = kInspectorVisitBudget;
  bool complete = true;
  std::vector<AXElementRef> fonts;

  // `entry`: the element's entry in the window walk, when it was examined there.
  void visit(const AXElementRef& element, std::optional<std::size_t> entry, int depth,
             const std::optional<geometry::Rect>& container) {
    if (budget < 1 || depth > kInspectorDepthLimit || time.isUp()) {
      complete = false;
      return;
    }
    --budget;
    std::vector<std::string> read;
    if (!entry) read = axStrings(ax, element, kRoleAndDescription);
    const std::string& role = entry ? examined[*entry].role : read[0];
    const std::string& description = entry ? examined[*entry].description : read[1];
    if (role == "AXPopUpButton") {
      if (lowercasedDescriptionIsOneOf(description, kFontFamilyLabels)) {
        const auto frame = axFrame(ax, element);
        if (frame && geometry::OverlayGeometry::isTargetVisible(*frame, container)) fonts.push_back(element);
      }
      return;
    }
    if (!isOneOf(role, kInspectorWalkRoles)) return;
    auto inner = container;
    if (role == "AXScrollArea") {
      // A scroll area narrows the visible band to what it shows; an empty one does not count.
      const auto area = axFrame(ax, element);
      if (area && area->width() > 0 && area->height() > 0) inner = container ? container->intersection(*area) : *area;
    }
    if (entry && examined[*entry].children) {
      for (const std::size_t child : *examined[*entry].children) visit(examined[child].node, child, depth + 1, inner);
      return;
    }
    for (const auto& child : children(ax, element)) visit(child, std::nullopt, depth + 1, inner);
  }
};

}  // namespace

std::optional<FontTarget> fontTarget(const BridgeContext& context, const SearchReport& report) {
  platform::Accessibility& ax = context.accessibility;
  const auto send = [&](const std::string& text) {
    if (report) report(text);
  };

  // Preconditions.
  if (!ax.isProcessTrusted()) return std::nullopt;
  const auto running = context.workspace.runningApplications(kFinalCutProBundleIdentifier);
  if (running.empty()) return std::nullopt;
  const auto& app = running.front();
  Patience patience(context.clock, context.clock.uptime());
  HeardRequests heard(ax, patience);
  const auto appElement = heard.createApplicationElement(app->processIdentifier());
  heard.setMessagingTimeout(appElement, kMessagingTimeout);
  std::vector<AXElementRef> windows;
  if (auto copied = heard.copyAttributeValue(appElement, "AXWindows");
      copied.error == platform::AXError::success && copied.value) {
    if (auto* list = std::get_if<std::vector<AXElementRef>>(&*copied.value)) windows = std::move(*list);
  }
  const SearchTime time{context.clock, context.clock.uptime() + kTimeBudget, patience};

  // Phase 1.
  WindowWalk windowWalk{heard, time, {}, {}, {}, 0};
  windowWalk.run(windows);
  if (windowWalk.processed < windowWalk.queue.size() || windowWalk.candidates.size() != 1) {
    send(windowWalkReport(windows.size(), windowWalk.processed, windowWalk.queue.size(),
                          windowWalk.candidates.size(), windowWalk.tabs));
    return std::nullopt;
  }

  // Phase 2. Every entry was examined: phase 1 ends early only with entries left.
  const std::size_t inspector = windowWalk.candidates.front();
  const AXElementRef& inspectorElement = windowWalk.queue[inspector].node;
  InspectorWalk inspectorWalk{heard, time, windowWalk.queue, kInspectorVisitBudget, true, {}};
  inspectorWalk.visit(inspectorElement, inspector, 0, axFrame(heard, inspectorElement));
  if (inspectorWalk.complete && inspectorWalk.fonts.size() == 1) {
    return FontTarget(ax, app, inspectorWalk.fonts.front());
  }
  send(std::string("complete=") + (inspectorWalk.complete ? "true" : "false") +
       " fonts=" + std::to_string(inspectorWalk.fonts.size()) + " budget=" + std::to_string(inspectorWalk.budget));
  return std::nullopt;
}

}  // namespace serifane::fcp
