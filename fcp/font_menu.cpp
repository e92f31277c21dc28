#include "fcp/font_menu.h"

#include "fcp/ax_read.h"

namespace serifane::fcp {

namespace {

// Read together, in one request: the title is only used where the role is an item's.
constexpr std::array<std::string_view, 2> kRoleAndTitle{"AXRole", "AXTitle"};

struct RoleAndTitle {
  std::string role;
  std::string title;
};

RoleAndTitle roleAndTitle(platform::Accessibility& ax, const platform::AXElementRef& element) {
  auto texts = axStrings(ax, element, kRoleAndTitle);
  return {std::move(texts[0]), std::move(texts[1])};
}

bool isItem(const RoleAndTitle& read) { return read.role == "AXMenuItem"; }

void visit(platform::Accessibility& ax, const platform::AXElementRef& element, MenuPlace& place,
           std::vector<MenuEntry>& entries) {
  auto read = roleAndTitle(ax, element);
  if (!isItem(read)) {
    const auto inner = children(ax, element);
    // Nothing below the depth limit is read.
    if (place.depth == kMenuDepthLimit) return;
    ++place.depth;
    for (std::size_t i = 0; i < inner.size(); ++i) {
      place.index[place.depth] = i;
      place.siblings[place.depth] = inner.size();
      visit(ax, inner[i], place, entries);
    }
    --place.depth;
    return;
  }
  // A menu item's own children are a submenu, never listed.
  if (!read.title.empty()) entries.push_back({std::move(read.title), element, place});
}

}  // namespace

std::vector<MenuEntry> menuEntries(const FontTarget& target) {
  std::vector<MenuEntry> entries;
  const auto inner = children(target.accessibility(), target.element());
  MenuPlace place;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    place.index[0] = i;
    place.siblings[0] = inner.size();
    visit(target.accessibility(), inner[i], place, entries);
  }
  return entries;
}

std::optional<MenuEntry> menuEntryAt(const FontTarget& target, const MenuPlace& place) {
  platform::Accessibility& ax = target.accessibility();
  if (place.depth < 0 || place.depth > kMenuDepthLimit) return std::nullopt;
  platform::AXElementRef element = target.element();
  for (int level = 0; level <= place.depth; ++level) {
    // An item on the way would hold the rest in a submenu, which is never listed.
    if (level > 0 && isItem(roleAndTitle(ax, element))) return std::nullopt;
    const auto inner = children(ax, element);
    const auto at = static_cast<std::size_t>(level);
    if (inner.size() != place.siblings[at] || place.index[at] >= inner.size()) return std::nullopt;
    element = inner[place.index[at]];
  }
  auto read = roleAndTitle(ax, element);
  if (!isItem(read) || read.title.empty()) return std::nullopt;
  return MenuEntry{std::move(read.title), std::move(element), place};
}

void cancelFontMenu(const FontTarget& target) {
  platform::Accessibility& ax = target.accessibility();
  for (const auto& child : children(ax, target.element())) {
    // Every menu child is cancelled; the result of the action changes nothing here.
    if (axString(ax, child, "AXRole") == "AXMenu") ax.performAction(child, "AXCancel");
  }
}

}  // namespace serifane::fcp
