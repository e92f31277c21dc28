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
  const auto target = fcp::fontTarget(bridge());
  if (!target || !capturedTarget || !context_.accessibility.isEqual(target->element(), capturedTarget)) {
    hint->setText(QString::fromUtf8(kSelectionChangedHint));
    return;
  }
  const std::string family = filtered[static_cast<std::size_t>(row)].name();
  if (isSameFamilyTitle(target->name(), family)) {
    closeSearch();
    return;
  }
  busy = true;
  panel->hide();
  target->app()->activate();
  context_.scheduler.asyncAfter(kActivationDelay, weakly([element = target->element(), family](AppDelegate& self) {
                                  self.applyOpenMenu(element, family);
                                }));
}

void AppDelegate::applyOpenMenu(const platform::AXElementRef& element, const std::string& family) {
  const auto target = isFinalCutFrontmost() ? fcp::fontTarget(bridge()) : std::nullopt;
  if (!target || !context_.accessibility.isEqual(target->element(), element)) {
    finishError(kSelectionChangedMessage);
    return;
  }
  // A press that reports failure may still have opened the menu: the menu itself tells.
  const platform::AXError pressed = context_.accessibility.performAction(target->element(), "AXPress");
  context_.scheduler.asyncAfter(kMenuOpenDelay, weakly([target = *target, family, pressed](AppDelegate& self) {
                                  self.applyChooseItem(target, family, pressed, false);
                                }));
}

void AppDelegate::applyChooseItem(const fcp::FontTarget& target, const std::string& family,
                                  platform::AXError popupPressed, bool lookedBefore) {
  // The item the opening read, when the menu still has the shape it had then and the family's
  // title at its place: a few requests instead of reading every item again. Whatever differs,
  // the whole menu is read.
  if (const auto place = menuPlaces_.placeOf(context_.accessibility, target.element(), family)) {
    const auto entry = fcp::menuEntryAt(target, *place);
    if (entry && isSameFamilyTitle(entry->title, family)) {
      applyPressItem(target, entry->element, family);
      return;
    }
  }
  auto entries = fcp::menuEntries(target);
  if (entries.empty() && !lookedBefore) {
    context_.scheduler.asyncAfter(kMenuOpenDelay, weakly([target, family, popupPressed](AppDelegate& self) {
                                    self.applyChooseItem(target, family, popupPressed, true);
                                  }));
    return;
  }
  if (entries.empty()) {
    fcp::cancelFontMenu(target);
    finishError(popupPressed == platform::AXError::success ? kNoUniqueItemMessage : kPressFailedMessage);
    // A menu that opened even later, while the message was up, is closed once it is dismissed.
    fcp::cancelFontMenu(target);
    return;
  }
  std::vector<fcp::MenuEntry> matches;
  for (auto& entry : entries) {
    if (isSameFamilyTitle(entry.title, family)) matches.push_back(std::move(entry));
  }
  // Pressing one of two items with the family's title could choose the wrong one.
  if (matches.size() != 1) {
    fcp::cancelFontMenu(target);
    finishError(kNoUniqueItemMessage);
    return;
  }
  applyPressItem(target, matches.front().element, family);
}

void AppDelegate::applyPressItem(const fcp::FontTarget& target, const platform::AXElementRef& item,
                                 const std::string& family) {
  // What the press answers is not the judge: one that reports failure may have chosen the family
  // all the same, and only the popup reading it back tells.
  context_.accessibility.performAction(item, "AXPress");
  context_.scheduler.asyncAfter(kConfirmDelay, weakly([family, target](AppDelegate& self) {
                                  self.applyConfirm(family, target, false);
                                }));
}

void AppDelegate::applyConfirm(const std::string& family, const fcp::FontTarget& target, bool lookedBefore) {
  const auto shown = fcp::fontTarget(bridge());
  // Only a family the popup reads back counts as applied.
  if (shown && isSameFamilyTitle(shown->name(), family)) {
    busy = false;
    recordRecent(family);
    track();
    return;
  }
  if (!lookedBefore) {
    context_.scheduler.asyncAfter(kConfirmDelay, weakly([family, target](AppDelegate& self) {
                                    self.applyConfirm(family, target, true);
                                  }));
    return;
  }
  busy = false;
  fcp::cancelFontMenu(target);
  finishError(kUnconfirmedMessage);
}

}  // namespace serifane
