#include "app/app.h"
#include "app/family_title.h"
#include "fcp/font_menu.h"
#include "fcp/font_target_search.h"

namespace serifane {

namespace {

// Final Cut Pro is given a moment in front before its popup is pressed again, its menu a moment
// to open, and its inspector a moment to show the chosen family. A menu or a family not there
// after its moment gets one more look after as long again.
constexpr double kActivationDelay = 0.15;
constexpr double kMenuOpenDelay = 0.15;
constexpr double kConfirmDelay = 0.2;

constexpr const char* kSelectionChangedHint = "字幕选择已变化，请关闭后重新搜索";
constexpr const char* kSelectionChangedMessage = "FCP 的选择已变化，未应用字体。";
constexpr const char* kPressFailedMessage = "无法打开字体菜单，未应用字体。";
constexpr const char* kNoUniqueItemMessage = "FCP 菜单中未找到唯一匹配字体，未应用。";
constexpr const char* kUnconfirmedMessage = "未能确认字体已应用，请查看 FCP 检查器。";
constexpr const char* kUnfinishedMenuMessage = "未能读完 FCP 的字体菜单：FCP 正忙或菜单已关闭，未应用字体。";

}  // namespace

void AppDelegate::applyClicked() {
  const int row = table->clickedRow();
  if (row < 0 || row >= static_cast<int>(filtered.size())) return;
  table->selectRow(row);
  applySelected();
}

void AppDelegate::applySelected() {
  if (busy) return;
  const int row = table->selectedRow();
  if (row < 0 || row >= static_cast<int>(filtered.size())) return;
  // The family chosen now, whatever is typed while the control is looked for.
  const std::string family = filtered[static_cast<std::size_t>(row)].name();
  closeMenuLeftOpen();
  // Set already while the control is looked for, so that nothing else starts meanwhile.
  busy = true;
  askFinalCut([bridge = bridge()] { return findControl(bridge); },
              [family](AppDelegate& self, std::optional<FoundControl> found) {
                self.applyFoundTarget(std::move(found), family);
              });
}

void AppDelegate::applyFoundTarget(std::optional<FoundControl> found, const std::string& family) {
  // The search was closed while the control was looked for.
  if (!panel->isVisible()) {
    busy = false;
    return;
  }
  if (!found || !capturedTarget || !context_.accessibility.isEqual(found->target.element(), capturedTarget)) {
    busy = false;
    hint->setText(QString::fromUtf8(kSelectionChangedHint));
    return;
  }
  if (isSameFamilyTitle(found->shown, family)) {
    busy = false;
    closeSearch();
    return;
  }
  panel->hide();
  found->target.app()->activate();
  context_.scheduler.asyncAfter(kActivationDelay, weakly([found = found->target, family](AppDelegate& self) {
                                  self.applyOpenMenu(found, family);
                                }));
}

void AppDelegate::applyOpenMenu(const fcp::FontTarget& found, const std::string& family) {
  if (!isFinalCutFrontmost()) {
    finishError(kSelectionChangedMessage);
    return;
  }
  menuPressedOpen_ = found;
  askFinalCut([bridge = bridge(), element = found.element()] { return pressIfStillCaptured(bridge, element); },
              [family](AppDelegate& self, std::optional<fcp::FontTarget> target) { self.applyPressed(target, family); });
}

void AppDelegate::applyPressed(std::optional<fcp::FontTarget> target, const std::string& family) {
  if (!target) {
    menuPressedOpen_.reset();
    finishError(kSelectionChangedMessage);
    return;
  }
  context_.scheduler.asyncAfter(kMenuOpenDelay, weakly([target = *target, family](AppDelegate& self) {
                                  self.applyChooseItem(target, family, false);
                                }));
}

void AppDelegate::applyChooseItem(const fcp::FontTarget& target, const std::string& family, bool lookedBefore) {
  // The item the opening read, when the menu still has the shape it had then and the family's
  // title at its place: a few requests instead of reading every item again. Whatever differs, the
  // whole menu is read; but not after Final Cut Pro stopped answering on the way to the place.
  const auto place = menuPlaces_.placeOf(context_.accessibility, target.element(), family);
  askFinalCut(
      [target, family, place, &clock = context_.clock] {
        if (place) {
          auto atPlace = fcp::menuEntryAt(target, *place, clock);
          const bool found = !atPlace.entries.empty() && isSameFamilyTitle(atPlace.entries.front().title, family);
          if (found || atPlace.end == fcp::ReadEnd::unanswered) return std::pair(std::move(atPlace), false);
        }
        return std::pair(fcp::menuEntries(target, clock), true);
      },
      [target, family, lookedBefore](AppDelegate& self, std::pair<fcp::MenuRead, bool> read) {
        self.applyItemsRead(target, family, read.first, read.second, lookedBefore);
      });
}

void AppDelegate::applyItemsRead(const fcp::FontTarget& target, const std::string& family, const fcp::MenuRead& read,
                                 bool wholeMenu, bool lookedBefore) {
  const MenuOutcome outcome = outcomeOf(read);
  if (outcome == MenuOutcome::unfinished) {
    closeMenuAndFinish(target, kUnfinishedMenuMessage,
                         read.end == fcp::ReadEnd::unanswered ? MenuAtTheEnd::unreachable : MenuAtTheEnd::shown);
    return;
  }
  if (!wholeMenu) {
    applyPressItem(target, read.entries.front().element, family);
    return;
  }
  if ((outcome == MenuOutcome::notShown || outcome == MenuOutcome::empty) && !lookedBefore) {
    context_.scheduler.asyncAfter(kMenuOpenDelay, weakly([target, family](AppDelegate& self) {
                                    self.applyChooseItem(target, family, true);
                                  }));
    return;
  }
  // Told by what the menu showed, not by what the press answered, as when a search is opened.
  if (outcome == MenuOutcome::notShown) {
    closeMenuAndFinish(target, kPressFailedMessage, MenuAtTheEnd::mayOpenLate);
    return;
  }
  std::vector<const fcp::MenuEntry*> matches;
  for (const auto& entry : read.entries) {
    if (isSameFamilyTitle(entry.title, family)) matches.push_back(&entry);
  }
  // Pressing one of two items with the family's title could choose the wrong one.
  if (matches.size() != 1) {
    closeMenuAndFinish(target, kNoUniqueItemMessage, MenuAtTheEnd::shown);
    return;
  }
  applyPressItem(target, matches.front()->element, family);
}

void AppDelegate::applyPressItem(const fcp::FontTarget& target, const platform::AXElementRef& item,
                                 const std::string& family) {
  // What the press answers is not the judge: one that reports failure may have chosen the family
  // all the same, and only the popup reading it back tells.
  askFinalCut([&accessibility = finalCutRequests, item] { return accessibility.performAction(item, "AXPress"); },
              [family, target](AppDelegate& self, platform::AXError) {
                // The item's press closes the menu.
                self.menuPressedOpen_.reset();
                self.context_.scheduler.asyncAfter(kConfirmDelay, self.weakly([family, target](AppDelegate& delegate) {
                                                     delegate.applyConfirm(family, target, false);
                                                   }));
              });
}

void AppDelegate::applyConfirm(const std::string& family, const fcp::FontTarget& target, bool lookedBefore) {
  askFinalCut([bridge = bridge()] { return findControl(bridge); },
              [family, target, lookedBefore](AppDelegate& self, std::optional<FoundControl> shown) {
                self.applyConfirmed(std::move(shown), family, target, lookedBefore);
              });
}

void AppDelegate::applyConfirmed(std::optional<FoundControl> shown, const std::string& family,
                                 const fcp::FontTarget& target, bool lookedBefore) {
  // Only a family the popup reads back counts as applied.
  if (shown && isSameFamilyTitle(shown->shown, family)) {
    busy = false;
    recordRecent(family);
    // The item's press closed the menu, or said it did: tracking makes sure at once.
    menuLeftOpen_ = MenuLeftOpen{target};
    track();
    return;
  }
  if (!lookedBefore) {
    context_.scheduler.asyncAfter(kConfirmDelay, weakly([family, target](AppDelegate& self) {
                                    self.applyConfirm(family, target, true);
                                  }));
    return;
  }
  closeMenuAndFinish(target, kUnconfirmedMessage, MenuAtTheEnd::shown);
}

}  // namespace serifane
