#include "app/menu_places.h"

#include <utility>

#include "app/family_title.h"

namespace serifane {

void MenuPlaces::remember(platform::AXElementRef popup, const std::vector<fcp::MenuEntry>& entries) {
  popup_ = std::move(popup);
  places_.clear();
  places_.reserve(entries.size());
  for (const auto& entry : entries) places_.push_back({entry.title, entry.place});
}

void MenuPlaces::forget() {
  popup_.reset();
  places_.clear();
}

std::optional<fcp::MenuPlace> MenuPlaces::placeOf(const platform::Accessibility& accessibility,
                                                  const platform::AXElementRef& popup,
                                                  const std::string& family) const {
  if (!popup_ || !accessibility.isEqual(popup_, popup)) return std::nullopt;
  std::optional<fcp::MenuPlace> found;
  for (const auto& place : places_) {
    if (!isSameFamilyTitle(place.title, family)) continue;
    // A second item of that title: which one the user meant cannot be told.
    if (found) return std::nullopt;
    found = place.place;
  }
  return found;
}

}  // namespace serifane
