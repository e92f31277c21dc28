#include "platform/qt/message_box_alerts.h"

#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace serifane::qt {

int MessageBoxAlerts::runModal(const platform::Alert& alert) {
  QMessageBox box;
  box.setWindowTitle(QString::fromStdString(alert.messageText));
  box.setText(QString::fromStdString(alert.messageText));
  box.setInformativeText(QString::fromStdString(alert.informativeText));
  std::vector<QPushButton*> buttons;
  for (const std::string& title : alert.buttons) {
    buttons.push_back(box.addButton(QString::fromStdString(title), QMessageBox::AcceptRole));
  }
  if (buttons.empty()) buttons.push_back(box.addButton(QMessageBox::Ok));
  box.setDefaultButton(buttons.front());
  box.setEscapeButton(buttons.back());
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (box.clickedButton() == buttons[i]) return platform::kAlertFirstButtonReturn + static_cast<int>(i);
  }
  return platform::kAlertFirstButtonReturn + static_cast<int>(buttons.size()) - 1;
}

}  // namespace serifane::qt
