#include "fcp/font_menu.h"

#include "fcp/ax_read.h"

namespace serifane::fcp {

namespace {

// Items sit one level below the popup (popup > AXMenu > item); nothing deeper than this is read.
constexpr int kMenuDepthLimit = 3;

void visit(platform::Accessibility& ax, const platform::AXElementRef& element, int depth,
           std::vector<MenuEntry>& entries) {
  if (depth > kMenuDepthLimit) return;
  if (axString(ax, element, "AXRole") != "AXMenuItem") {
    for (const auto& child : children(ax, element)) visit(ax, child, depth + 1, entries);
    return;
  }
  // A menu item's own children are a submenu, never listed.
  std::string title = axString(ax, element, "AXTitle");
  if (!title.empty()) entries.push_back({std::move(title), element});
}

}  // namespace

std::vector<MenuEntry> menuEntries(const FontTarget& target) {
  std::vector<MenuEntry> entries;
  for (const auto& child : children(target.accessibility(), target.element())) {
    visit(target.accessibility(), child, 0, entries);
  }
  return entries;
}

void cancelFontMenu(const FontTarget& target) {
  platform::Accessibility& ax = target.accessibility();
  for (const auto& child : children(ax, target.element())) {
    // Every menu child is cancelled; the result of the action changes nothing here.
    if (axString(ax, child, "AXRole") == "AXMenu") ax.performAction(child, "AXCancel");
  }
}

}  // namespace serifane::fcp
