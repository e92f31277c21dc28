#include "app/menu_places.h"

#include <gtest/gtest.h>

#include <memory>

#include "simhost/sim_accessibility.h"

namespace serifane::testing {
namespace {

platform::AXElementRef elementOf(sim::NodeId node) { return std::make_shared<sim::SimElement>(7, node); }

// A menu of the titles, each item at its index below one AXMenu.
std::vector<fcp::MenuEntry> menuOf(const std::vector<std::string>& titles) {
  std::vector<fcp::MenuEntry> entries;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    fcp::MenuPlace place;
    place.depth = 1;
    place.siblings = {1, titles.size(), 0, 0};
    place.index = {0, i, 0, 0};
    entries.push_back({titles[i], elementOf(100 + i), place});
  }
  return entries;
}

TEST(MenuPlaces, KnowWhereAFamilyListedOnceSat) {
  const struct {
    const char* name;
    std::vector<std::string> titles;
    std::string family;
    std::optional<std::size_t> index;
  } rows[] = {
      {"a family listed once has its place", {"Arial", "宋体", "Helvetica"}, "宋体", 1},
      {"a family listed twice has none", {"宋体", "Arial", "宋体"}, "宋体", std::nullopt},
      {"a family not listed has none", {"Arial", "Helvetica"}, "宋体", std::nullopt},
      {"a title composed otherwise is the same family", {"Arial", "Cafe\u0301 Sans"}, "Café Sans", 1},
      {"the same family composed two ways is listed twice", {"Café Sans", "Cafe\u0301 Sans"}, "Café Sans",
       std::nullopt},
      {"a title in another letter case is another family", {"arial", "Arial"}, "Arial", 1},
  };
  sim::SimAccessibility accessibility;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MenuPlaces places;
    places.remember(elementOf(1), menuOf(row.titles));
    const auto place = places.placeOf(accessibility, elementOf(1), row.family);
    EXPECT_EQ(place ? std::optional(place->index[1]) : std::nullopt, row.index);
  }
}

TEST(MenuPlaces, BelongToTheMenuOfOnePopupUntilForgotten) {
  sim::SimAccessibility accessibility;
  MenuPlaces places;
  EXPECT_FALSE(places.placeOf(accessibility, elementOf(1), "Arial")) << "nothing read yet";
  places.remember(elementOf(1), menuOf({"Arial"}));
  EXPECT_TRUE(places.placeOf(accessibility, elementOf(1), "Arial")) << "another reference to the same popup";
  EXPECT_FALSE(places.placeOf(accessibility, elementOf(2), "Arial")) << "another popup";
  places.forget();
  EXPECT_FALSE(places.placeOf(accessibility, elementOf(1), "Arial"));
}

TEST(MenuPlaces, OfASecondMenuRememberedReplaceThoseOfTheFirst) {
  sim::SimAccessibility accessibility;
  MenuPlaces places;
  places.remember(elementOf(1), menuOf({"Arial", "宋体"}));
  places.remember(elementOf(1), menuOf({"宋体", "Helvetica"}));
  const auto place = places.placeOf(accessibility, elementOf(1), "宋体");
  EXPECT_EQ(place ? std::optional(place->index[1]) : std::nullopt, 0u) << "listed once, in the second menu";
  EXPECT_FALSE(places.placeOf(accessibility, elementOf(1), "Arial")) << "only the first menu listed it";

  places.remember(elementOf(2), menuOf({"Arial"}));
  EXPECT_FALSE(places.placeOf(accessibility, elementOf(1), "宋体")) << "the menu of another popup now";
}

}  // namespace
}  // namespace serifane::testing
