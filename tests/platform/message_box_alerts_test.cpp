#include "platform/qt/message_box_alerts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace serifane::qt {
namespace {

// Answers the alert once it is up: by clicking the button with the title, or by closing it.
void answerWhenShown(QString buttonTitle) {
  QTimer::singleShot(0, [buttonTitle] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    if (buttonTitle.isEmpty()) {
      box->reject();
      return;
    }
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == buttonTitle) button->click();
    }
  });
}

const platform::Alert kGuide{"Typeloom", "当前状态：…", {"打开辅助功能设置", "稍后"}};

TEST(MessageBoxAlerts, AnswersWithTheChosenButton) {
  MessageBoxAlerts alerts;
  answerWhenShown("稍后");
  EXPECT_EQ(alerts.runModal(kGuide), platform::kAlertFirstButtonReturn + 1);
  answerWhenShown("打开辅助功能设置");
  EXPECT_EQ(alerts.runModal(kGuide), platform::kAlertFirstButtonReturn);
}

TEST(MessageBoxAlerts, ClosingTheBoxAnswersWithItsLastButton) {
  MessageBoxAlerts alerts;
  answerWhenShown(QString());
  EXPECT_EQ(alerts.runModal(kGuide), platform::kAlertFirstButtonReturn + 1);
}

}  // namespace
}  // namespace serifane::qt
