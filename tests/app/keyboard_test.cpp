#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QWidget>
#include <QTest>
#include <cstdint>
#include <vector>

#include "app/key_modifiers.h"
#include "app/key_panel.h"
#include "app/search_field.h"
#include "tests/app/app_harness.h"
#include "tests/app/search_flow.h"

namespace serifane::testing {
namespace {

using testing::PrintTo;

// The search field inside its panel, with every callback recording what it was asked to do.
struct KeyboardFixture {
  KeyboardFixture() {
    field->setParent(&panel);
    panel.watchKeys(field);
    panel.onCancel = [this] { effects.push_back("close"); };
    panel.onConfirm = [this] { effects.push_back("apply"); };
    field->cancel = [this] { effects.push_back("close"); };
    field->confirm = [this] { effects.push_back("apply"); };
    field->moveSelection = [this](int delta) { effects.push_back("move " + std::to_string(delta)); };
    field->doCommandBy = [this](EditingCommand) {
      effects.push_back("command");
      return true;
    };
  }

  void compose(const QString& preedit) {
    QInputMethodEvent event(preedit, {});
    QCoreApplication::sendEvent(field, &event);
  }

  void commit(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(field, &event);
  }

  sim::SimInputMethod inputMethod;
  KeyPanel panel;
  SearchField* field = new SearchField(inputMethod);  // owned by the panel
  std::vector<std::string> effects;
};

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* effect;  // empty: no effect; the key is left to the field's editor
};

class PanelKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PanelKeys, KeyHasItsEffect) {
  const KeyCase& row = GetParam();
  KeyboardFixture keys;
  keys.field->setText("ab");
  QTest::keyClick(keys.field, row.key, row.modifiers);
  const std::vector<std::string> expected =
      std::string(row.effect).empty() ? std::vector<std::string>{} : std::vector<std::string>{row.effect};
  EXPECT_EQ(keys.effects, expected);
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

INSTANTIATE_TEST_SUITE_P(
    Rows, PanelKeys,
    ::testing::Values(
        KeyCase{"ReturnApplies", Qt::Key_Return, kNone, "apply"},
        KeyCase{"KeypadEnterApplies", Qt::Key_Enter, Qt::KeypadModifier, "apply"},
        KeyCase{"ShiftReturnApplies", Qt::Key_Return, kShiftKey, "apply"},
        KeyCase{"ShiftKeypadEnterApplies", Qt::Key_Enter, kShiftKey | Qt::KeypadModifier, "apply"},
        KeyCase{"EscapeCloses", Qt::Key_Escape, kNone, "close"},
        KeyCase{"ShiftEscapeCloses", Qt::Key_Escape, kShiftKey, "close"},
        KeyCase{"CommandWCloses", Qt::Key_W, kCommandKey, "close"},
        KeyCase{"ShiftCommandWDoesNotClose", Qt::Key_W, kShiftKey | kCommandKey, ""},
        KeyCase{"OptionCommandWDoesNotClose", Qt::Key_W, kOptionKey | kCommandKey, ""},
        KeyCase{"ControlReturnIsLeftToTheEditor", Qt::Key_Return, kControlKey, ""},
        KeyCase{"UpMovesOneUp", Qt::Key_Up, kNone, "move -1"},
        KeyCase{"DownMovesOneDown", Qt::Key_Down, kNone, "move 1"},
        KeyCase{"ShiftDownStillMoves", Qt::Key_Down, kShiftKey, "move 1"},
        KeyCase{"PageUpMovesFiveUp", Qt::Key_PageUp, kNone, "move -5"},
        KeyCase{"PageDownMovesFiveDown", Qt::Key_PageDown, kNone, "move 5"},
        KeyCase{"OptionDownIsLeftToTheEditor", Qt::Key_Down, kOptionKey, ""},
        KeyCase{"CommandAIsLeftToTheEditor", Qt::Key_A, kCommandKey, ""}),
    RowName());

TEST(PanelKeys, OtherKeysAreTypedIntoTheField) {
  KeyboardFixture keys;
  QTest::keyClicks(keys.field, "song ti");
  QTest::keyClick(keys.field, Qt::Key_Backspace);
  EXPECT_EQ(keys.field->text(), "song t");
  EXPECT_TRUE(keys.effects.empty());
}

TEST(PanelKeys, DuringACompositionEveryKeyGoesToTheInputMethod) {
  KeyboardFixture keys;
  keys.field->setText("思源");
  keys.compose("song");
  ASSERT_TRUE(keys.field->hasMarkedText());
  for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageDown}) {
    QTest::keyClick(keys.field, key);
  }
  QTest::keyClick(keys.field, Qt::Key_W, kCommandKey);
  EXPECT_TRUE(keys.effects.empty());
  EXPECT_EQ(keys.field->text(), "思源");

  // Return only commits the composition: the input method sends its text.
  keys.commit("宋");
  EXPECT_FALSE(keys.field->hasMarkedText());
  EXPECT_EQ(keys.field->text(), "思源宋");
  QTest::keyClick(keys.field, Qt::Key_Return);
  EXPECT_EQ(keys.effects, std::vector<std::string>{"apply"});
}

TEST(PanelKeys, EscapeThatNoViewTookCancels) {
  KeyPanel panel;
  int cancels = 0;
  panel.onCancel = [&] { ++cancels; };
  QTest::keyClick(&panel, Qt::Key_Escape);
  EXPECT_EQ(cancels, 1);
}

// The input method starts composing in the field, as typing pinyin does.
void compose(SearchField& field, const QString& preedit) {
  QInputMethodEvent composing(preedit, {});
  QCoreApplication::sendEvent(&field, &composing);
}

TEST(ACompositionUnderWay, EndsInTheFieldAndInTheInputMethodAsTheSearchCloses) {
  SearchFlow flow;
  flow.open();
  // The panel has the keyboard, as it has for the user typing into it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(flow.delegate().panel.get()));
  SearchField& field = *flow.delegate().search;
  compose(field, QStringLiteral("song"));
  ASSERT_TRUE(field.hasMarkedText());

  // Escape and Command-W belong to the input method meanwhile: the close button closes.
  flow.delegate().panel->close();
  EXPECT_FALSE(field.hasMarkedText()) << "ended as the panel hid, not at its next showing";
  EXPECT_EQ(flow.app.inputMethod.discarded(), std::vector<std::uintptr_t>{flow.delegate().panel->winId()})
      << "the input method was not told, or not of the panel's window";
}

TEST(ACompositionUnderWay, IsDroppedInThePanelsWindowWhenTheKeyboardHasGoneElsewhere) {
  SearchFlow flow;
  flow.open();
  ASSERT_TRUE(QTest::qWaitForWindowActive(flow.delegate().panel.get()));
  compose(*flow.delegate().search, QStringLiteral("song"));

  // A click into Final Cut Pro: another window takes the keyboard before the panel hides.
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  flow.app.host.bringToFront();
  flow.settle();
  ASSERT_FALSE(flow.delegate().panel->isVisible());
  EXPECT_EQ(flow.app.inputMethod.discarded(), std::vector<std::uintptr_t>{flow.delegate().panel->winId()});
}

TEST(ASearchTheWindowSystemShowsAgain, KeepsItsCompositionAndWhatThereIsToUndo) {
  SearchFlow flow;
  flow.open();
  flow.type("song");
  SearchField& field = *flow.delegate().search;
  compose(field, QStringLiteral("ti"));

  // Minimised and restored by the window system, the panel goes on with the same search.
  flow.delegate().panel->showMinimized();
  flow.delegate().panel->showNormal();
  EXPECT_TRUE(field.hasMarkedText());
  QInputMethodEvent nothingComposed;
  QCoreApplication::sendEvent(&field, &nothingComposed);
  QTest::keyClick(&field, Qt::Key_Z, kCommandKey);
  EXPECT_EQ(field.text(), "");
}

// Ways a search ends while the input method is composing.
struct HidingCase {
  const char* name;
  void (*hide)(SearchFlow& flow);
};

class AfterACompositionTheNextSearch : public ::testing::TestWithParam<HidingCase> {};

TEST_P(AfterACompositionTheNextSearch, TakesEscapeReturnAndTheArrowsAtOnce) {
  SearchFlow flow;
  flow.open();
  QInputMethodEvent composing(QStringLiteral("song"), {});
  QCoreApplication::sendEvent(flow.delegate().search.get(), &composing);
  ASSERT_TRUE(flow.delegate().search->hasMarkedText());
  GetParam().hide(flow);
  flow.settle();
  ASSERT_FALSE(flow.delegate().panel->isVisible());

  flow.open();
  // Each composition the field ended was dropped in the panel's window, whichever had the keyboard.
  const auto& discarded = flow.app.inputMethod.discarded();
  EXPECT_FALSE(discarded.empty());
  for (const std::uintptr_t window : discarded) EXPECT_EQ(window, flow.delegate().panel->winId());
  ASSERT_TRUE(flow.delegate().panel->isVisible());
  EXPECT_FALSE(flow.delegate().panel->isMinimized());
  SearchField& field = *flow.delegate().search;
  EXPECT_FALSE(field.hasMarkedText());
  EXPECT_EQ(field.text(), "");
  QTest::keyClick(&field, Qt::Key_Down);
  EXPECT_EQ(flow.delegate().table->selectedRow(), 1);
  QTest::keyClick(&field, Qt::Key_Escape);
  EXPECT_FALSE(flow.delegate().panel->isVisible());

  flow.open();
  const std::string family = flow.delegate().filtered[1].name();
  QTest::keyClick(flow.delegate().search.get(), Qt::Key_Down);
  flow.pressReturn();
  flow.settle();
  EXPECT_EQ(flow.app.host.shownValue(), family);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AfterACompositionTheNextSearch,
    ::testing::Values(HidingCase{"ClosedWithTheCloseButton", [](SearchFlow& flow) { flow.delegate().panel->close(); }},
                      HidingCase{"HiddenByLossOfActivation",
                                 [](SearchFlow& flow) { flow.delegate().applicationDidResignActive(); }},
                      HidingCase{"HiddenAsFinalCutIsClicked", [](SearchFlow& flow) { flow.app.host.bringToFront(); }},
                      HidingCase{"EndedByAClickOnARow", [](SearchFlow& flow) { flow.clickRow(2); }},
                      // An input method answering over a connection of its own may still update
                      // its composition once the panel has hidden.
                      HidingCase{"ClosedAsTheInputMethodAnsweredLate",
                                 [](SearchFlow& flow) {
                                   flow.delegate().panel->close();
                                   compose(*flow.delegate().search, QStringLiteral("songti"));
                                 }},
                      // The window system keeps a minimised panel's composition for its return;
                      // the application then hides it as it loses the activation.
                      HidingCase{"MinimisedByTheWindowSystem",
                                 [](SearchFlow& flow) {
                                   flow.delegate().panel->showMinimized();
                                   flow.delegate().applicationDidResignActive();
                                 }}),
    RowName());

TEST(ANewSearch, HasNothingToUndo) {
  SearchFlow flow;
  flow.open();
  flow.type("song");
  QTest::keyClick(flow.delegate().search.get(), Qt::Key_Escape);
  flow.settle();
  flow.open();
  const std::size_t everyFamily = flow.delegate().filtered.size();

  QTest::keyClick(flow.delegate().search.get(), Qt::Key_Z, kCommandKey);
  EXPECT_EQ(flow.delegate().search->text(), "");
  EXPECT_EQ(flow.delegate().filtered.size(), everyFamily);
}

}  // namespace
}  // namespace serifane::testing
