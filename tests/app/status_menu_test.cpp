// The entries of the status menu, the quit entries and the quit key, as the user triggers them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <vector>

#include "tests/app/search_flow.h"
#include "tests/sentence_name.h"

namespace serifane::testing {
namespace {

using testing::PrintTo;

QAction* entryTitled(const QMenu& menu, const QString& title) {
  for (QAction* entry : menu.actions()) {
    if (entry->text() == title) return entry;
  }
  return nullptr;
}

struct EntryCase {
  std::string name;
  std::string title;
  std::function<void(SearchFlow&)> check;
};

class StatusMenuEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(StatusMenuEntry, DoesWhatItSays) {
  SearchFlow flow;
  QAction* entry = entryTitled(*flow.delegate().statusMenu, QString::fromStdString(GetParam().title));
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  flow.settle();
  GetParam().check(flow);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StatusMenuEntry,
    ::testing::Values(
        EntryCase{"the search entry opens a search over the menu of Final Cut Pro", "搜索 FCP 字体…",
                  [](SearchFlow& flow) {
                    EXPECT_TRUE(flow.delegate().panel->isVisible());
                    EXPECT_EQ(flow.delegate().filtered.size(), kMenuFamilies.size());
                    EXPECT_EQ(flow.popupPresses(), 1);
                  }},
        EntryCase{"the guide entry shows the guide for a granted permission", "使用说明与权限引导…",
                  [](SearchFlow& flow) {
                    ASSERT_EQ(flow.app.alerts.shown().size(), 1u);
                    const auto& guide = flow.app.alerts.shown()[0];
                    EXPECT_EQ(guide.messageText, "Typeloom");
                    EXPECT_TRUE(guide.informativeText.starts_with("当前状态：已授予辅助功能权限，可正常使用。"));
                    EXPECT_EQ(guide.buttons, std::vector<std::string>{"知道了"});
                    EXPECT_TRUE(flow.app.workspace.openedURLs().empty());
                  }},
        EntryCase{"the quit entry ends the application", "退出Typeloom",
                  [](SearchFlow& flow) {
                    EXPECT_TRUE(flow.app.application.isTerminated());
                    EXPECT_FALSE(flow.delegate().timer) << "termination stops tracking";
                  }}),
    sentenceName<EntryCase>);

// The entries that have Qt's quit role anywhere in the application's menus.
std::vector<QAction*> entriesWithTheQuitRole() {
  std::vector<QAction*> found;
  for (QWidget* widget : QApplication::allWidgets()) {
    for (QAction* entry : widget->actions()) {
      if (entry->menuRole() == QAction::QuitRole && (qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget))) {
        found.push_back(entry);
      }
    }
  }
  return found;
}

TEST(QuitEntries, TheMainMenusTakesQtsQuitRoleAndTheStatusMenusStaysInItsMenu) {
  SearchFlow flow;
  // On the Mac, Qt's application menu always has a Quit item with Command-Q; the entry with the
  // role is that item, so Command-Q and Qt's item run the application's own quit.
  const auto withRole = entriesWithTheQuitRole();
  ASSERT_EQ(withRole.size(), 1u) << "one entry only can be Qt's Quit item";
  EXPECT_EQ(withRole[0]->text(), "退出Typeloom");
  EXPECT_EQ(withRole[0]->shortcut(), QKeySequence(kCommandKey | Qt::Key_Q));
  EXPECT_FALSE(withRole[0]->associatedObjects().contains(flow.delegate().statusMenu.get()));
  QAction* statusQuit = entryTitled(*flow.delegate().statusMenu, QStringLiteral("退出Typeloom"));
  ASSERT_NE(statusQuit, nullptr);
  EXPECT_EQ(statusQuit->menuRole(), QAction::NoRole) << "with any role Qt might move it out of the status menu";

  // Qt's Quit item triggers the entry it stands for.
  flow.open();
  withRole[0]->trigger();
  flow.settle();
  EXPECT_TRUE(flow.app.application.isTerminated());
  EXPECT_FALSE(flow.delegate().timer) << "termination stops tracking";
  EXPECT_FALSE(flow.delegate().panel->isVisible());
}

TEST(QuitEntries, QtsApplicationMenuReadsInChineseWhileTheApplicationRuns) {
  const auto quitText = [] { return QCoreApplication::translate("MAC_APPLICATION_MENU", "Quit %1").arg("Typeloom"); };
  {
    AppHarness app;
    app.launch();
    // What Qt's Quit item shows, with the bundle's name.
    EXPECT_EQ(quitText(), "退出Typeloom");
    EXPECT_EQ(QCoreApplication::translate("MAC_APPLICATION_MENU", "Hide Others"), "隐藏其他");
    EXPECT_EQ(QCoreApplication::translate("MAC_APPLICATION_MENU", "Not a text of the menu"), "Not a text of the menu");
    EXPECT_EQ(QCoreApplication::translate("QMenuBar", "Quit %1"), "Quit %1") << "Qt's other texts are left alone";
  }
  EXPECT_EQ(quitText(), "Quit Typeloom") << "the texts go with the application";
}

TEST(QuitKey, CommandQInTheSearchPanelEndsTheApplication) {
  SearchFlow flow;
  flow.open();
  ASSERT_TRUE(flow.delegate().panel->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowActive(flow.delegate().panel.get()));
  QTest::keyClick(flow.delegate().search.get(), Qt::Key_Q, kCommandKey);
  EXPECT_TRUE(flow.app.application.isTerminated());
  EXPECT_FALSE(flow.delegate().panel->isVisible());
}

}  // namespace
}  // namespace serifane::testing
