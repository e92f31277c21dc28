#include "app/final_cut_work.h"

#include "fcp/font_target_search.h"

namespace serifane {

std::optional<FoundControl> findControl(const fcp::BridgeContext& bridge) {
  auto target = fcp::fontTarget(bridge);
  if (!target) return std::nullopt;
  std::string shown = target->name();
  return FoundControl{std::move(*target), std::move(shown)};
}

std::optional<fcp::FontTarget> pressIfStillCaptured(const fcp::BridgeContext& bridge,
                                                    const platform::AXElementRef& captured) {
  auto target = fcp::fontTarget(bridge);
  if (!target || !bridge.accessibility.isEqual(target->element(), captured)) return std::nullopt;
  bridge.accessibility.performAction(target->element(), "AXPress");
  return target;
}

MenuOutcome outcomeOf(const fcp::MenuRead& read) {
  if (read.end == fcp::ReadEnd::unanswered) return MenuOutcome::unfinished;
  // A menu that went while it was read closed under the read; a popup that went had shown none.
  if (read.end == fcp::ReadEnd::lost) return read.menuShown ? MenuOutcome::unfinished : MenuOutcome::notShown;
  if (!read.menuShown) return MenuOutcome::notShown;
  return read.entries.empty() ? MenuOutcome::empty : MenuOutcome::listed;
}

}  // namespace serifane
