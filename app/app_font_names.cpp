#include <memory>
#include <utility>

#include "app/app.h"
#include "app/system_family_names.h"

namespace serifane {

void AppDelegate::readFontNames() {
  // Fonts installed together are announced one by one: while a read runs, the announcements only
  // ask for one more read after it.
  if (readingFontNames_) {
    fontNamesStale_ = true;
    return;
  }
  readingFontNames_ = true;
  // Reading every font takes a while; an opening meanwhile lists its families with the names it
  // has, and the list takes the new ones when they come.
  fontNamesQueue_->async([&fontNames = context_.fontNames, &scheduler = context_.scheduler,
                          read = std::weak_ptr<AppDelegate*>(self_)] {
    auto names = std::make_shared<const FamilyNames>(familyNamesOf(fontNames.fontFamilyNames()));
    scheduler.async([read, names = std::move(names)]() mutable {
      if (auto self = read.lock()) (*self)->fontNamesRead(std::move(names));
    });
  });
}

void AppDelegate::fontNamesRead(std::shared_ptr<const FamilyNames> names) {
  readingFontNames_ = false;
  if (*names != *fontNames_) {
    fontNames_ = std::move(names);
    showNamesInOpenSearch();
  }
  if (std::exchange(fontNamesStale_, false)) readFontNames();
}

void AppDelegate::showNamesInOpenSearch() {
  // An opening under way builds its list with the new names itself.
  if (busy || !panel || !panel->isVisible() || menuFontList_.titles().empty()) return;
  // Other names only find rows after all the others: the rows found by their titles stay where they
  // are, and so does the selection.
  const int selected = table->selectedRow();
  items = menuFontList_.listFor(menuFontList_.titles(), itemCache, fontNames_);
  filter();
  if (selected > 0 && static_cast<std::size_t>(selected) < filtered.size()) {
    table->selectRow(selected);
    table->scrollRowToVisible(selected);
  }
}

}  // namespace serifane
