// The entries of the status menu and the quit key, as the user triggers them.

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <functional>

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
