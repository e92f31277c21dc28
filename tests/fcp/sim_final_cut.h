#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fcp/bridge_context.h"
#include "fcp/font_target_search.h"
#include "platform/sim/virtual_scheduler.h"
#include "simhost/host_builder.h"
#include "simhost/sim_host.h"
#include "tests/ports_under_test.h"

namespace serifane::fcp::testing {

// A running simulated Final Cut Pro with the given windows, its own virtual clock, and the
// bridge's ports over it.
struct SimFinalCut {
  explicit SimFinalCut(std::vector<sim::HostNode> windows) : host(workspace, clock, std::move(windows)) {
    host.start();
  }

  // One search; the reports it sent are collected.
  std::optional<FontTarget> search() { return fontTarget(context, [this](const std::string& text) { reports.push_back(text); }); }

  sim::VirtualClock clock;
  sim::VirtualScheduler scheduler{clock};
  sim::SimWorkspace workspace{scheduler};
  sim::SimHost host;
  serifane::testing::AccessibilityUnderTest accessibility{host};
  BridgeContext context{accessibility, workspace, clock};
  std::vector<std::string> reports;
};

// The inspector's parts: a tab bar holding the text inspector's tab, and the font popup in a
// scroll area from y 100 to 400.
inline const sim::HostFrame kInspectorScroll{1000, 100, 400, 300};
inline const sim::HostFrame kPopupFrame{1100, 150, 200, 22};

inline sim::HostNode tabBar(std::string tab = sim::build::kTextInspectorTab) {
  return sim::build::group({sim::build::checkBox(std::move(tab))});
}

inline sim::HostNode fontPopupAt(sim::HostFrame frame = kPopupFrame) {
  return sim::build::fontPopup(frame, "Helvetica", {"Arial", "Helvetica", "PingFang SC"});
}

inline sim::HostNode inspector(std::vector<sim::HostNode> content = {fontPopupAt()}) {
  using namespace sim::build;
  return group({tabBar(), scrollArea(kInspectorScroll, {group(std::move(content))})});
}

}  // namespace serifane::fcp::testing
