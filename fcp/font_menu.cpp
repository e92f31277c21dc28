#include "fcp/font_menu.h"

#include <algorithm>
#include <limits>

#include "fcp/ax_read.h"

namespace serifane::fcp {

namespace {

using platform::AXError;

// Read together, in one request: the title is only used where the role is an item's.
constexpr std::array<std::string_view, 2> kRoleAndTitle{"AXRole", "AXTitle"};

bool isItem(const std::vector<std::string>& roleAndTitle) { return roleAndTitle[0] == "AXMenuItem"; }

void visit(WholeRead& read, const platform::AXElementRef& element, MenuPlace& place, std::vector<MenuEntry>& entries) {
  auto texts = read.texts(element, kRoleAndTitle);
  if (!texts) return;
  if (!isItem(*texts)) {
    // Nothing below the depth limit is read.
    if (place.depth == kMenuDepthLimit) return;
    const auto inner = read.children(element);
    if (!inner) return;
    ++place.depth;
    for (std::size_t i = 0; i < inner->size() && read.isWhole(); ++i) {
      place.index[place.depth] = i;
      place.siblings[place.depth] = inner->size();
      visit(read, (*inner)[i], place, entries);
    }
    --place.depth;
    return;
  }
  // A menu item's own children are a submenu, never listed.
  if (!(*texts)[1].empty()) entries.push_back({std::move((*texts)[1]), element, place});
}

// What was read, once the read is over: nothing of a read that is not whole.
MenuRead finished(MenuRead menu, const WholeRead& read) {
  menu.end = read.end();
  if (!read.isWhole()) menu.entries.clear();
  return menu;
}

// A request given less time than this is not made: no answer comes back so soon, and a timeout
// must be more than 0 (0 would leave the request to the system's default of seconds).
constexpr double kShortestWait = 0.001;

// Whether a request of the cancel reached Final Cut Pro: it answered, or the element is gone, and
// with it any menu below.
bool reached(AXError error) { return error == AXError::invalidUIElement || replyTo(error) == Reply::answered; }

}  // namespace

MenuRead menuEntries(const FontTarget& target, const platform::Clock& clock) {
  WholeRead read(target.accessibility(), clock);
  MenuRead menu;
  const auto inner = read.children(target.element());
  if (!inner) return finished(std::move(menu), read);
  menu.menuShown = !inner->empty();
  MenuPlace place;
  for (std::size_t i = 0; i < inner->size() && read.isWhole(); ++i) {
    place.index[0] = i;
    place.siblings[0] = inner->size();
    visit(read, (*inner)[i], place, menu.entries);
  }
  return finished(std::move(menu), read);
}

MenuRead menuEntryAt(const FontTarget& target, const MenuPlace& place, const platform::Clock& clock) {
  WholeRead read(target.accessibility(), clock);
  MenuRead found;
  if (place.depth < 0 || place.depth > kMenuDepthLimit) return found;
  platform::AXElementRef element = target.element();
  for (int level = 0; level <= place.depth; ++level) {
    // An item on the way would hold the rest in a submenu, which is never listed.
    if (level > 0) {
      const auto texts = read.texts(element, kRoleAndTitle);
      if (!texts || isItem(*texts)) return finished(std::move(found), read);
    }
    const auto inner = read.children(element);
    if (!inner) return finished(std::move(found), read);
    if (level == 0) found.menuShown = !inner->empty();
    const auto at = static_cast<std::size_t>(level);
    if (inner->size() != place.siblings[at] || place.index[at] >= inner->size()) return finished(std::move(found), read);
    element = (*inner)[place.index[at]];
  }
  auto texts = read.texts(element, kRoleAndTitle);
  if (texts && isItem(*texts) && !(*texts)[1].empty()) {
    found.entries.push_back({std::move((*texts)[1]), std::move(element), place});
  }
  return finished(std::move(found), read);
}

bool cancelFontMenu(const FontTarget& target, const platform::Clock& clock, CancelPatience waits) {
  platform::Accessibility& ax = target.accessibility();
  // A request is asked again only once Final Cut Pro answered during this cancel: a cancel that
  // meets a stall asks nothing twice, and holds up what follows it no longer than one timeout.
  Patience patience(clock, -std::numeric_limits<double>::infinity());
  const double spentAt = waits == CancelPatience::oneTimeout ? clock.uptime() + kMessagingTimeout
                                                             : std::numeric_limits<double>::infinity();
  // The request to `element`, with what is left of the time as its timeout; `unasked` once none is.
  const auto asked = [&](const platform::AXElementRef& element, const auto& request, auto unasked,
                         const auto& errorOf) {
    for (int attempt = 1;; ++attempt) {
      const double left = std::min(static_cast<double>(kMessagingTimeout), spentAt - clock.uptime());
      if (left < kShortestWait) return unasked;
      ax.setMessagingTimeout(element, static_cast<float>(left));
      auto answer = patience.asked(request, [&](const auto& answered) { return replyTo(errorOf(answered)); });
      if (!patience.asksAgain(attempt)) return answer;
    }
  };
  const auto copied = [&](const platform::AXElementRef& element, std::string_view attribute) {
    return asked(
        element, [&] { return ax.copyAttributeValue(element, attribute); },
        platform::AXCopyResult{AXError::cannotComplete, std::nullopt},
        [](const platform::AXCopyResult& answer) { return answer.error; });
  };

  const auto listed = copied(target.element(), "AXChildren");
  if (!reached(listed.error)) return false;
  const auto* inner = listed.error == AXError::success && listed.value
                          ? std::get_if<std::vector<platform::AXElementRef>>(&*listed.value)
                          : nullptr;
  if (inner == nullptr) return true;
  bool answered = true;
  // Every menu child is cancelled; one that cannot be told or reached leaves the menu maybe open.
  for (const auto& child : *inner) {
    const auto role = copied(child, "AXRole");
    if (!reached(role.error)) {
      answered = false;
      continue;
    }
    const auto* text = role.error == AXError::success && role.value ? std::get_if<std::string>(&*role.value) : nullptr;
    if (text == nullptr || *text != "AXMenu") continue;
    const AXError cancelled = asked(
        child, [&] { return ax.performAction(child, "AXCancel"); }, AXError::cannotComplete,
        [](AXError error) { return error; });
    answered = reached(cancelled) && answered;
  }
  return answered;
}

}  // namespace serifane::fcp
