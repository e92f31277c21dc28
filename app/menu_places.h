#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fcp/font_menu.h"

namespace serifane {

// Where each family sat in the font menu that the last opening read, so that applying a family
// can find its item again with a few requests instead of reading thousands of items once more:
// only while the menu still has that shape, which the caller checks (fcp::menuEntryAt).
class MenuPlaces final {
 public:
  // Keeps the titles and places of the menu read under `popup`.
  void remember(platform::AXElementRef popup, const std::vector<fcp::MenuEntry>& entries);
  void forget();

  // Where the family sat, when the menu read under `popup` listed its title exactly once (titles
  // compared as isSameFamilyTitle does); none otherwise.
  std::optional<fcp::MenuPlace> placeOf(const platform::Accessibility& accessibility,
                                        const platform::AXElementRef& popup, const std::string& family) const;

 private:
  struct Place {
    std::string title;
    fcp::MenuPlace place;
  };

  platform::AXElementRef popup_;
  std::vector<Place> places_;
};

}  // namespace serifane
