#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "tests/app/search_flow.h"
#include "tests/app/shown_texts.h"

namespace serifane::testing {
namespace {

using testing::PrintTo;


void replacePopup(SearchFlow& flow) { flow.app.host.replaceElement(sim::build::kFontPopupKey); }
void setMenu(SearchFlow& flow, const std::vector<std::string>& titles) {
  flow.app.host.setMenu({sim::build::menuOf(titles)});
}

struct AppliedCase {
  const char* name;
  std::function<void(SearchFlow&)> beforeOpening;
  std::function<void(SearchFlow&)> beforeChoosing;
  const char* query;
  bool byClick;
  int row;
  std::vector<std::string> recentBefore;
  std::string shownAfter;
  std::vector<std::string> recentAfter;
};

class Applied : public ::testing::TestWithParam<AppliedCase> {};

TEST_P(Applied, TheChosenFamilyIsConfirmedAndHeadsTheRecentList) {
  const AppliedCase& row = GetParam();
  SearchFlow flow;
  if (row.beforeOpening) row.beforeOpening(flow);
  flow.app.defaults.standard().setStringArray(row.recentBefore, "recent");
  flow.open();
  flow.type(QString::fromUtf8(row.query));
  ASSERT_GT(flow.delegate().filtered.size(), static_cast<std::size_t>(row.row));
  if (row.beforeChoosing) row.beforeChoosing(flow);
  flow.app.host.clearRecordedRequests();

  if (row.byClick) {
    flow.clickRow(row.row);
  } else {
    flow.pressReturn();
  }
  flow.delegate().applySelected();  // a second start while the control is looked for does nothing
  flow.app.scheduler.runUntilIdle();
  EXPECT_FALSE(flow.delegate().panel->isVisible()) << "hidden as soon as the application starts";
  EXPECT_TRUE(flow.finalCutInFront());
  flow.delegate().applySelected();  // a second start while the first runs does nothing
  flow.settle();

  EXPECT_TRUE(flow.messages().empty());
  EXPECT_EQ(flow.app.host.shownValue(), row.shownAfter);
  EXPECT_EQ(flow.delegate().recent(), row.recentAfter);
  EXPECT_EQ(flow.pressesOf("AXMenuItem"), 1);
  EXPECT_FALSE(flow.app.host.isMenuOpen());
  EXPECT_FALSE(flow.delegate().panel->isVisible());
  EXPECT_TRUE(flow.finalCutInFront());
  EXPECT_TRUE(flow.delegate().overlay->isVisible()) << "tracking resumes at once";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Applied,
    ::testing::Values(
        AppliedCase{"ReturnAppliesTheFirstRow", {}, {}, "songti", false, 0, {}, "宋体", {"宋体"}},
        AppliedCase{"AClickAppliesTheClickedRow", {}, {}, "song", true, 1, {}, "华文宋体", {"华文宋体"}},
        AppliedCase{"AChineseQueryAppliesItsFamily", {}, {}, "思源", false, 0, {}, "思源宋体", {"思源宋体"}},
        AppliedCase{"AFamilyAlreadyRecentMovesToTheFrontOnce",
                    {},
                    {},
                    "songti",
                    false,
                    0,
                    {"Arial", "宋体", "Helvetica"},
                    "宋体",
                    {"宋体", "Arial", "Helvetica"}},
        AppliedCase{"APopupRebuiltByTheChoiceStillConfirmsIt",
                    [](SearchFlow& flow) { flow.app.host.setReplacesPopupOnSelection(true); }, {}, "songti", false, 0,
                    {}, "宋体", {"宋体"}},
        // By the time it is applied the menu lists the family decomposed: canonically the same title.
        AppliedCase{"ADecomposedMenuTitleMatchesTheComposedFamily",
                    [](SearchFlow& flow) { setMenu(flow, {"Helvetica", "Café Sans"}); },
                    [](SearchFlow& flow) { setMenu(flow, {"Helvetica", "Cafe\u0301 Sans"}); }, "cafe", false, 0, {},
                    "Cafe\u0301 Sans", {"Café Sans"}}),
    RowName());

#if !defined(SERIFANE_THROUGH_MAC_ADAPTER)
// Only the simulated interface hands over titles that are not valid UTF-8; Apple's gives Unicode
// strings. Two such titles differ in their bytes alone; read loosely, both would be the same
// replacement character and the family would seem shown already.
INSTANTIATE_TEST_SUITE_P(
    InvalidUtf8, Applied,
    ::testing::Values(AppliedCase{"AFamilyNotValidUtf8IsAppliedBesideAnotherThatDiffersOnlyInInvalidBytes",
                                  [](SearchFlow& flow) {
                                    setMenu(flow, {"Helvetica", "Bad\xff Sans"});
                                    flow.app.host.setShownValue("Bad\xfe Sans");
                                  },
                                  {}, "bad", false, 0, {}, "Bad\xff Sans", {"Bad\xff Sans"}}),
    RowName());
#endif

// The menu Final Cut Pro shows when the family is applied, which may differ from the one the
// search was opened over (kMenuFamilies): the item the opening saw is pressed only where the menu
// still has its shape and the family's title at its place; otherwise the whole menu is read.
struct ChangedMenuCase {
  const char* name;
  std::vector<std::string> later;
  std::string shownAfter;
  std::vector<std::string> messages;
  bool readWhole;
};

// How many menu items were read since the recorded requests were last cleared.
long itemsRead(const SearchFlow& flow) {
  const auto requests = flow.app.host.recordedRequests();
  return std::count_if(requests.begin(), requests.end(), [](const auto& request) {
    return request.role == "AXMenuItem" && request.name == "AXRole+AXTitle";
  });
}

class MenuAtApplying : public ::testing::TestWithParam<ChangedMenuCase> {};

TEST_P(MenuAtApplying, TheItemIsFoundWhereTheOpeningSawItOrByReadingTheWholeMenu) {
  const ChangedMenuCase& row = GetParam();
  SearchFlow flow;
  flow.open();
  flow.type("songti");
  ASSERT_EQ(flow.delegate().filtered[0].name(), "宋体");
  setMenu(flow, row.later);
  flow.app.host.clearRecordedRequests();
  flow.pressReturn();
  flow.settle();

  EXPECT_EQ(flow.messages(), row.messages);
  EXPECT_EQ(flow.app.host.shownValue(), row.shownAfter);
  EXPECT_EQ(flow.delegate().recent(),
            row.shownAfter == "宋体" ? std::vector<std::string>{"宋体"} : std::vector<std::string>{});
  EXPECT_FALSE(flow.app.host.isMenuOpen());
  if (row.readWhole) {
    EXPECT_GE(itemsRead(flow), static_cast<long>(row.later.size()));
  } else {
    EXPECT_EQ(itemsRead(flow), 1) << "only the item at the family's place";
  }
}

std::vector<std::string> swapped(std::vector<std::string> titles, std::size_t a, std::size_t b) {
  std::swap(titles[a], titles[b]);
  return titles;
}

std::vector<std::string> with(std::vector<std::string> titles, std::size_t at, const std::string& title) {
  titles.insert(titles.begin() + static_cast<std::ptrdiff_t>(at), title);
  return titles;
}

std::vector<std::string> replaced(std::vector<std::string> titles, const std::string& old, const std::string& title) {
  std::replace(titles.begin(), titles.end(), old, title);
  return titles;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MenuAtApplying,
    ::testing::Values(
        ChangedMenuCase{"AnUnchangedMenuIsNotReadAgain", kMenuFamilies, "宋体", {}, false},
        ChangedMenuCase{"AnotherTitleAtTheFamilysPlaceIsLookedUpInTheWholeMenu", swapped(kMenuFamilies, 3, 4), "宋体",
                        {}, true},
        ChangedMenuCase{"AMenuOfAnotherLengthIsReadWhole", with(kMenuFamilies, 0, "黑体"), "宋体", {}, true},
        ChangedMenuCase{"AMenuOfAnotherLengthWithTheFamilyStillAtItsPlaceIsReadWhole",
                        with(kMenuFamilies, 6, "黑体"), "宋体", {}, true},
        ChangedMenuCase{"AFamilyGoneFromTheMenuIsNotApplied", replaced(kMenuFamilies, "宋体", "黑体"), "Helvetica",
                        {kNoUniqueItem}, true},
        ChangedMenuCase{"AFamilyListedTwiceNowIsNotApplied", with(kMenuFamilies, 0, "宋体"), "Helvetica",
                        {kNoUniqueItem}, true}),
    RowName());

TEST(Applying, AFamilyListedTwiceAtTheOpeningIsLookedUpInTheWholeMenu) {
  SearchFlow flow;
  setMenu(flow, with(kMenuFamilies, 1, "宋体"));
  flow.open();
  flow.type("songti");
  // The first of the two is gone: the family is listed once, at the second one's place.
  setMenu(flow, with(kMenuFamilies, 1, "黑体"));
  flow.app.host.clearRecordedRequests();
  flow.pressReturn();
  flow.settle();
  EXPECT_TRUE(flow.messages().empty());
  EXPECT_EQ(flow.app.host.shownValue(), "宋体");
  EXPECT_GE(itemsRead(flow), 7) << "the whole menu";
}

// Where the family sat, the menu now has an element with the family's title that is no menu item:
// pressing it would choose nothing. The item is looked up in the whole menu instead.
TEST(Applying, AnElementWithTheFamilysTitleAtItsPlaceThatIsNoItemIsNeverPressed) {
  using namespace sim::build;
  SearchFlow flow;
  flow.open();
  flow.type("songti");
  ASSERT_EQ(flow.delegate().filtered[0].name(), "宋体");
  sim::HostNode titledButton = element("AXButton");
  titledButton.attributes["AXTitle"] = std::string("宋体");
  flow.app.host.setMenu({menu({menuItem("Helvetica"), menuItem("PingFang SC"), menuItem("思源宋体"), titledButton,
                               menuItem("宋体"), menuItem("Arial")})});
  flow.app.host.clearRecordedRequests();
  flow.pressReturn();
  flow.settle();

  EXPECT_EQ(flow.pressesOf("AXButton"), 0);
  EXPECT_TRUE(flow.messages().empty());
  EXPECT_EQ(flow.app.host.shownValue(), "宋体");
  EXPECT_GE(itemsRead(flow), 5) << "the whole menu";
}

struct RefusedCase {
  const char* name;
  std::function<void(SearchFlow&)> beforeChoosing;
  const char* query;
  const char* hint;
  bool panelOpen;
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, NothingIsPressedAndNothingRecorded) {
  const RefusedCase& row = GetParam();
  SearchFlow flow;
  flow.open();
  flow.type(QString::fromUtf8(row.query));
  if (row.beforeChoosing) row.beforeChoosing(flow);
  flow.app.host.clearRecordedRequests();
  flow.pressReturn();
  flow.settle();

  EXPECT_EQ(flow.delegate().hint->text(), QString::fromUtf8(row.hint));
  EXPECT_EQ(flow.delegate().panel->isVisible(), row.panelOpen);
  EXPECT_EQ(flow.popupPresses(), 0);
  EXPECT_TRUE(flow.messages().empty());
  EXPECT_TRUE(flow.delegate().recent().empty());
  EXPECT_FALSE(flow.delegate().busy);
  EXPECT_EQ(flow.app.host.shownValue(), "Helvetica");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Refused,
    ::testing::Values(
        RefusedCase{"AnotherTitleSelectedSinceOpeningIsToldInTheHint", replacePopup, "songti",
                    "字幕选择已变化，请关闭后重新搜索", true},
        RefusedCase{"NoTitleSelectedAnyMoreIsToldInTheHint", hidePopup, "songti", "字幕选择已变化，请关闭后重新搜索",
                    true},
        RefusedCase{"TheFamilyAlreadyShownClosesTheSearch", {}, "helvetica", "当前：Helvetica", false},
        RefusedCase{"ReturnWithNoMatchDoesNothing", {}, "zzzz", "当前：Helvetica", true}),
    RowName());

TEST(Applying, AClickBelowTheLastRowDoesNothing) {
  SearchFlow flow;
  flow.open();
  flow.type("songti");
  ASSERT_EQ(flow.delegate().filtered.size(), 3u);
  flow.clickRow(5);
  flow.settle();
  EXPECT_TRUE(flow.delegate().panel->isVisible());
  EXPECT_EQ(flow.popupPresses(), 1) << "only the opening's press";
}

struct FailedCase {
  const char* name;
  const char* query;
  // Runs this long after the choice: stage A runs at 0.15 s, B at 0.3 s, C at 0.5 s.
  double at;
  std::function<void(SearchFlow&)> meanwhile;
  const char* message;
};

class FailedApplication : public ::testing::TestWithParam<FailedCase> {};

TEST_P(FailedApplication, EndsWithItsMessageAndLeavesTheRecentListAlone) {
  const FailedCase& row = GetParam();
  SearchFlow flow;
  flow.open();
  flow.type(QString::fromUtf8(row.query));
  flow.pressReturn();
  flow.app.scheduler.advance(row.at);
  row.meanwhile(flow);
  flow.settle();

  ASSERT_EQ(flow.messages(), std::vector<std::string>{row.message});
  EXPECT_EQ(flow.app.alerts.shown()[0].messageText, "Typeloom");
  EXPECT_EQ(flow.app.alerts.shown()[0].buttons, std::vector<std::string>{"知道了"});
  EXPECT_FALSE(flow.delegate().busy);
  EXPECT_FALSE(flow.delegate().panel->isVisible());
  EXPECT_FALSE(flow.app.host.isMenuOpen());
  EXPECT_TRUE(flow.delegate().recent().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FailedApplication,
    ::testing::Values(
        FailedCase{"AnotherApplicationInFrontBeforeThePress", "songti", 0.05,
                   [](SearchFlow& flow) { flow.app.bringOtherApplicationForward(); }, kSelectionChanged},
        FailedCase{"AnotherTitleSelectedBeforeThePress", "songti", 0.05, replacePopup, kSelectionChanged},
        FailedCase{"ThePopupGoneBeforeThePress", "songti", 0.05, hidePopup, kSelectionChanged},
        FailedCase{"AFailedPressOfThePopup", "songti", 0.05,
                   [](SearchFlow& flow) {
                     flow.app.host.injectFault({"AXPopUpButton", "AXPress", platform::AXError::cannotComplete});
                   },
                   kPopupPressFailed},
        FailedCase{"NoItemWithTheTitleWhenOnlyTrailingSpaceDiffers", "songti", 0.05,
                   [](SearchFlow& flow) { setMenu(flow, {"Helvetica", "宋体 "}); }, kNoUniqueItem},
        FailedCase{"NoItemWithTheTitleWhenOnlyLetterCaseDiffers", "arial", 0.05,
                   [](SearchFlow& flow) { setMenu(flow, {"Helvetica", "arial"}); }, kNoUniqueItem},
        FailedCase{"TwoItemsWithTheTitle", "songti", 0.05,
                   [](SearchFlow& flow) { setMenu(flow, {"宋体", "Helvetica", "宋体"}); }, kNoUniqueItem},
        FailedCase{"AFailedPressOfTheItem", "songti", 0.05,
                   [](SearchFlow& flow) {
                     flow.app.host.injectFault({"AXMenuItem", "AXPress", platform::AXError::cannotComplete});
                   },
                   kUnconfirmed},
        FailedCase{"ThePopupIgnoresTheChoice", "songti", 0.05,
                   [](SearchFlow& flow) { flow.app.host.setIgnoresSelections(true); }, kUnconfirmed},
        FailedCase{"ThePopupGoneBeforeTheConfirmation", "songti", 0.42, hidePopup, kUnconfirmed}),
    RowName());

}  // namespace
}  // namespace serifane::testing
