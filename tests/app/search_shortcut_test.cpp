// The keyboard shortcut that opens a search: held as the system's hot key only while Final Cut Pro
// is in front, pressed through the system's keyboard, chosen in the status menu.

#include <gtest/gtest.h>

#include <QAction>
#include <functional>

#include "tests/app/search_flow.h"
#include "tests/sentence_name.h"

namespace serifane::testing {
namespace {

using platform::HotKeyCombination;
using testing::PrintTo;

constexpr std::uint32_t kAllThree = platform::kControlKeyMask | platform::kOptionKeyMask | platform::kCommandKeyMask;

// Control-Option-Command with a letter, as the system's keyboard sends it.
HotKeyCombination keys(char letter) { return {*platform::letterKeyCode(letter), kAllThree}; }

// The same keys as the menus show them.
QString shown(char letter) {
  return QKeySequence(kControlKey | kOptionKey | kCommandKey | Qt::Key(Qt::Key_A + (letter - 'A')))
      .toString(QKeySequence::NativeText);
}

QAction* menuEntry(const QMenu& menu, const QString& title) {
  for (QAction* entry : menu.actions()) {
    if (entry->text() == title) return entry;
  }
  return nullptr;
}

QAction& searchEntry(AppDelegate& delegate) { return *menuEntry(*delegate.statusMenu, QStringLiteral("搜索 FCP 字体…")); }

QMenu& shortcutMenu(AppDelegate& delegate) { return *menuEntry(*delegate.statusMenu, QStringLiteral("搜索快捷键"))->menu(); }

// The entries of the menu of shortcuts as the user reads them, the checked one marked with "*".
QStringList shortcutEntries(AppDelegate& delegate) {
  QStringList texts;
  for (const QAction* entry : shortcutMenu(delegate).actions()) {
    if (!entry->isSeparator()) texts << (entry->isChecked() ? "*" : "") + entry->text();
  }
  return texts;
}

void choose(SearchFlow& flow, const QString& title) {
  QAction* entry = menuEntry(shortcutMenu(flow.delegate()), title);
  ASSERT_NE(entry, nullptr) << title.toStdString();
  entry->trigger();
  flow.settle();
}

// Final Cut Pro comes to the front again.
void bringFinalCutBack(SearchFlow& flow) {
  flow.app.host.bringToFront();
  flow.app.scheduler.runUntilIdle();
}

// Another application takes the keys while Final Cut Pro is away; then Final Cut Pro comes back.
void takeMeanwhile(SearchFlow& flow, char letter) {
  flow.app.bringOtherApplicationForward();
  flow.app.hotKeys.takeForOtherApplication(keys(letter));
  bringFinalCutBack(flow);
}

std::optional<std::string> storedShortcut(AppHarness& app) {
  return app.defaults.standard().stringForKey("searchShortcut");
}

TEST(SearchShortcut, IsHeldWhileFinalCutProIsInFrontAndReleasedWhenItLeaves) {
  SearchFlow flow;
  EXPECT_EQ(flow.app.hotKeys.registered(), std::vector{keys('F')}) << "Final Cut Pro was in front at launch";

  flow.app.bringOtherApplicationForward();
  EXPECT_TRUE(flow.app.hotKeys.registered().empty()) << "released when another application came forward";
  EXPECT_FALSE(flow.app.hotKeys.press(keys('F'))) << "the keys go on to the application in front";
  flow.settle();
  EXPECT_FALSE(flow.delegate().panel->isVisible());
  EXPECT_EQ(flow.popupPresses(), 0);

  bringFinalCutBack(flow);
  EXPECT_EQ(flow.app.hotKeys.registered(), std::vector{keys('F')}) << "held again with Final Cut Pro in front";

  flow.app.workspace.clearFrontmost();
  flow.app.scheduler.runUntilIdle();
  EXPECT_TRUE(flow.app.hotKeys.registered().empty()) << "released with nobody in front";
}

TEST(SearchShortcut, IsReleasedWhileTheSearchPanelHasTheKeyboardAndHeldAgainWhenItCloses) {
  SearchFlow flow;
  flow.open();
  ASSERT_TRUE(flow.delegate().panel->isVisible());
  EXPECT_TRUE(flow.app.hotKeys.registered().empty()) << "the application took the activation for its panel";
  flow.delegate().closeSearch();
  flow.settle();
  EXPECT_TRUE(flow.finalCutInFront());
  EXPECT_EQ(flow.app.hotKeys.registered(), std::vector{keys('F')});
}

TEST(SearchShortcut, IsNeverHeldWhileFinalCutProIsNotRunning) {
  AppHarness app;
  app.launch();
  EXPECT_TRUE(app.hotKeys.registered().empty());
  app.bringOtherApplicationForward();
  EXPECT_TRUE(app.hotKeys.registered().empty());
}

TEST(SearchShortcut, IsReleasedWhenTheApplicationEnds) {
  SearchFlow flow;
  ASSERT_FALSE(flow.app.hotKeys.registered().empty());
  flow.delegate().quit();
  flow.settle();
  EXPECT_TRUE(flow.app.application.isTerminated());
  EXPECT_TRUE(flow.app.hotKeys.registered().empty());
}

struct PressCase {
  std::string name;
  std::function<void(SearchFlow&)> before;
  std::function<void(SearchFlow&)> check;
};

class ShortcutPress : public ::testing::TestWithParam<PressCase> {};

// The press goes through the opening the button starts, with all its checks.
TEST_P(ShortcutPress, OpensTheSearchAsTheButtonDoes) {
  SearchFlow flow;
  GetParam().before(flow);
  EXPECT_TRUE(flow.app.hotKeys.press(keys('F'))) << "the shortcut takes the keys";
  flow.settle();
  GetParam().check(flow);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShortcutPress,
    ::testing::Values(
        PressCase{"a title selected opens the search over Final Cut Pros menu", [](SearchFlow&) {},
                  [](SearchFlow& flow) {
                    EXPECT_TRUE(flow.delegate().panel->isVisible());
                    EXPECT_EQ(flow.delegate().filtered.size(), kMenuFamilies.size());
                    EXPECT_EQ(flow.delegate().hint->text(), "当前：Helvetica");
                    EXPECT_EQ(flow.popupPresses(), 1);
                    EXPECT_TRUE(flow.messages().empty());
                  }},
        PressCase{"no popup shown says what to do as the button would",
                  [](SearchFlow& flow) { hidePopup(flow); },
                  [](SearchFlow& flow) {
                    EXPECT_FALSE(flow.delegate().panel->isVisible());
                    ASSERT_EQ(flow.messages().size(), 1u);
                    EXPECT_TRUE(flow.messages()[0].starts_with("暂时无法读取字幕字体。")) << flow.messages()[0];
                    EXPECT_FALSE(flow.delegate().busy);
                  }},
        PressCase{"no permission shows the setup guide and starts no opening",
                  [](SearchFlow& flow) { flow.app.accessibility.setTrusted(false); },
                  [](SearchFlow& flow) {
                    ASSERT_EQ(flow.messages().size(), 1u);
                    EXPECT_TRUE(flow.messages()[0].starts_with("当前状态：尚未授予辅助功能权限")) << flow.messages()[0];
                    EXPECT_EQ(flow.delegate().status->title(), "字⌕⚠");
                    EXPECT_EQ(flow.popupPresses(), 0);
                  }},
        PressCase{"an opening under way is left to finish alone",
                  [](SearchFlow& flow) { flow.searchButton().click(); },
                  [](SearchFlow& flow) {
                    EXPECT_TRUE(flow.delegate().panel->isVisible());
                    EXPECT_EQ(flow.popupPresses(), 1) << "one opening";
                  }}),
    sentenceName<PressCase>);

TEST(SearchShortcut, IsShownBesideTheSearchEntryAndCheckedAmongTheChoices) {
  SearchFlow flow;
  EXPECT_EQ(searchEntry(flow.delegate()).shortcut().toString(QKeySequence::NativeText), shown('F'));
  EXPECT_EQ(shortcutEntries(flow.delegate()), (QStringList{"*" + shown('F'), shown('S'), shown('Z'), "不使用快捷键"}));
  EXPECT_EQ(storedShortcut(flow.app), std::nullopt) << "the default is not written until the user chooses";
}

TEST(SearchShortcut, AnotherChoiceIsHeldAtOnceAndStored) {
  SearchFlow flow;
  choose(flow, shown('Z'));
  EXPECT_EQ(flow.app.hotKeys.registered(), std::vector{keys('Z')}) << "the previous one released";
  EXPECT_EQ(searchEntry(flow.delegate()).shortcut().toString(QKeySequence::NativeText), shown('Z'));
  EXPECT_EQ(shortcutEntries(flow.delegate()), (QStringList{shown('F'), shown('S'), "*" + shown('Z'), "不使用快捷键"}));
  EXPECT_EQ(storedShortcut(flow.app), "control-option-command-z");
  EXPECT_FALSE(flow.app.hotKeys.press(keys('F'))) << "the old keys go on to Final Cut Pro";
  EXPECT_TRUE(flow.app.hotKeys.press(keys('Z')));
  flow.settle();
  EXPECT_TRUE(flow.delegate().panel->isVisible());
}

TEST(SearchShortcut, TheChoiceIsKeptAfterARestart) {
  DefaultsUnderTest defaults{std::string(kBundleIdentifier)};
  {
    AppHarness first({}, &defaults);
    first.startFinalCut();
    AppDelegate& delegate = first.launch();
    menuEntry(shortcutMenu(delegate), shown('S'))->trigger();
  }
  AppHarness restarted({}, &defaults);
  restarted.startFinalCut();
  AppDelegate& delegate = restarted.launch();
  EXPECT_EQ(restarted.hotKeys.registered(), std::vector{keys('S')});
  EXPECT_EQ(shortcutEntries(delegate), (QStringList{shown('F'), "*" + shown('S'), shown('Z'), "不使用快捷键"}));
}

TEST(SearchShortcut, ChosenWhileAnotherApplicationIsInFrontIsHeldOnlyOnceFinalCutProComesBack) {
  SearchFlow flow;
  flow.app.bringOtherApplicationForward();
  choose(flow, shown('S'));
  EXPECT_TRUE(flow.app.hotKeys.registered().empty());
  EXPECT_EQ(storedShortcut(flow.app), "control-option-command-s");
  bringFinalCutBack(flow);
  EXPECT_EQ(flow.app.hotKeys.registered(), std::vector{keys('S')});
}

TEST(SearchShortcut, NoShortcutReleasesTheKeysAndTheGuideSaysWhereToSetOne) {
  SearchFlow flow;
  choose(flow, QStringLiteral("不使用快捷键"));
  EXPECT_TRUE(flow.app.hotKeys.registered().empty());
  EXPECT_TRUE(searchEntry(flow.delegate()).shortcut().isEmpty());
  EXPECT_EQ(storedShortcut(flow.app), "none");
  flow.app.bringOtherApplicationForward();
  bringFinalCutBack(flow);
  EXPECT_TRUE(flow.app.hotKeys.registered().empty()) << "nothing held when Final Cut Pro comes back";

  flow.delegate().showSetup();
  ASSERT_EQ(flow.messages().size(), 1u);
  EXPECT_TRUE(flow.messages()[0].ends_with("所有搜索均在本机完成。\n\n在菜单栏“字⌕”的“搜索快捷键”中可以设置打开搜索的快捷键。"))
      << flow.messages()[0];
}

struct RefusalCase {
  std::string name;
  bool finalCutInFront;
};

class RefusedChoice : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedChoice, IsSaidPlainlyAndThePreviousOneKept) {
  SearchFlow flow;
  flow.app.hotKeys.takeForOtherApplication(keys('S'));
  if (!GetParam().finalCutInFront) flow.app.bringOtherApplicationForward();
  choose(flow, shown('S'));

  ASSERT_EQ(flow.messages().size(), 1u);
  EXPECT_EQ(flow.messages()[0], "快捷键 " + shown('S').toStdString() + " 已被其他应用占用，仍使用 " +
                                    shown('F').toStdString() + "。请换一个，或在占用它的应用中取消这个快捷键。");
  EXPECT_EQ(shortcutEntries(flow.delegate()), (QStringList{"*" + shown('F'), shown('S'), shown('Z'), "不使用快捷键"}));
  EXPECT_EQ(searchEntry(flow.delegate()).shortcut().toString(QKeySequence::NativeText), shown('F'));
  EXPECT_EQ(storedShortcut(flow.app), std::nullopt);
  bringFinalCutBack(flow);
  EXPECT_EQ(flow.app.hotKeys.registered(), std::vector{keys('F')});
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedChoice,
                         ::testing::Values(RefusalCase{"with Final Cut Pro in front", true},
                                           RefusalCase{"with another application in front", false}),
                         sentenceName<RefusalCase>);

TEST(SearchShortcut, RefusedAfterNoShortcutSaysThatThereIsStillNone) {
  SearchFlow flow;
  choose(flow, QStringLiteral("不使用快捷键"));
  flow.app.hotKeys.takeForOtherApplication(keys('Z'));
  choose(flow, shown('Z'));
  ASSERT_EQ(flow.messages().size(), 1u);
  EXPECT_TRUE(flow.messages()[0].find("仍不使用快捷键。") != std::string::npos) << flow.messages()[0];
  EXPECT_TRUE(flow.app.hotKeys.registered().empty());
  EXPECT_EQ(storedShortcut(flow.app), "none");
}

TEST(SearchShortcut, TakenByAnotherApplicationMeanwhileIsNotedInTheMenuUntilItIsFreeAgain) {
  SearchFlow flow;
  takeMeanwhile(flow, 'F');

  EXPECT_TRUE(flow.app.hotKeys.registered().empty());
  EXPECT_EQ(shortcutEntries(flow.delegate()).front(), "*" + shown('F') + "（已被其他应用占用）");
  EXPECT_TRUE(searchEntry(flow.delegate()).shortcut().isEmpty()) << "no shortcut shown that would not work";
  EXPECT_TRUE(flow.messages().empty()) << "coming back to Final Cut Pro is not interrupted by an alert";
  EXPECT_EQ(storedShortcut(flow.app), std::nullopt) << "the choice is kept";

  flow.app.bringOtherApplicationForward();
  flow.app.hotKeys.releaseFromOtherApplication(keys('F'));
  bringFinalCutBack(flow);
  EXPECT_EQ(flow.app.hotKeys.registered(), std::vector{keys('F')});
  EXPECT_EQ(shortcutEntries(flow.delegate()).front(), "*" + shown('F'));
  EXPECT_EQ(searchEntry(flow.delegate()).shortcut().toString(QKeySequence::NativeText), shown('F'));
}

TEST(SearchShortcut, ChosenAgainOnceFreeItIsHeldAndTheNoteGoes) {
  SearchFlow flow;
  takeMeanwhile(flow, 'F');
  const QString noted = shown('F') + "（已被其他应用占用）";
  ASSERT_EQ(shortcutEntries(flow.delegate()).front(), "*" + noted);

  choose(flow, noted);
  ASSERT_EQ(flow.messages().size(), 1u) << "still taken: said again";
  EXPECT_EQ(flow.messages()[0], "快捷键 " + shown('F').toStdString() +
                                    " 已被其他应用占用，请换一个，或在占用它的应用中取消这个快捷键。");
  bringFinalCutBack(flow);

  flow.app.hotKeys.releaseFromOtherApplication(keys('F'));
  choose(flow, noted);
  EXPECT_EQ(flow.messages().size(), 1u);
  EXPECT_EQ(flow.app.hotKeys.registered(), std::vector{keys('F')}) << "Final Cut Pro is in front";
  EXPECT_EQ(shortcutEntries(flow.delegate()).front(), "*" + shown('F'));
}

struct StoredCase {
  std::string name;
  std::function<void(platform::UserDefaults&)> store;
  char held;
};

class StoredShortcut : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredShortcut, IsReadOrElseTheDefaultIsUsedAndTheStoredValueLeftAlone) {
  DefaultsUnderTest defaults{std::string(kBundleIdentifier)};
  GetParam().store(defaults.standard());
  const auto storedText = defaults.standard().stringForKey("searchShortcut");
  const auto storedList = defaults.standard().stringArrayForKey("searchShortcut");
  AppHarness app({}, &defaults);
  app.startFinalCut();
  app.launch();
  EXPECT_EQ(app.hotKeys.registered(), std::vector{keys(GetParam().held)});
  EXPECT_EQ(defaults.standard().stringForKey("searchShortcut"), storedText);
  EXPECT_EQ(defaults.standard().stringArrayForKey("searchShortcut"), storedList);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StoredShortcut,
    ::testing::Values(
        StoredCase{"a stored choice is held",
                   [](platform::UserDefaults& d) { d.setString("control-option-command-s", "searchShortcut"); }, 'S'},
        StoredCase{"nothing stored holds the default", [](platform::UserDefaults&) {}, 'F'},
        StoredCase{"a name of nothing offered holds the default",
                   [](platform::UserDefaults& d) { d.setString("control-option-command-k", "searchShortcut"); }, 'F'},
        StoredCase{"an empty name holds the default",
                   [](platform::UserDefaults& d) { d.setString("", "searchShortcut"); }, 'F'},
        StoredCase{"invalid UTF-8 holds the default",
                   [](platform::UserDefaults& d) { d.setString("control-\xFF-f", "searchShortcut"); }, 'F'},
        StoredCase{"a list in place of a name holds the default",
                   [](platform::UserDefaults& d) {
                     d.setStringArray({"control-option-command-s"}, "searchShortcut");
                   },
                   'F'},
        StoredCase{"a Boolean in place of a name holds the default",
                   [](platform::UserDefaults& d) { d.setBool(true, "searchShortcut"); }, 'F'}),
    sentenceName<StoredCase>);

}  // namespace
}  // namespace serifane::testing
