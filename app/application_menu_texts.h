#pragma once

#include <QTranslator>

namespace serifane {

// The texts of the application menu that Qt itself builds on the Mac (the "MAC_APPLICATION_MENU"
// texts of its cocoa plugin: Services, Hide, Hide Others, Show All, Quit, ...), in Chinese as the
// application's own texts are. Qt's Quit item stands for the entry with the quit role and takes
// its title from these texts, so it reads "退出Typeloom". Installed from the moment it is made
// until it goes.
class ApplicationMenuTexts final : public QTranslator {
 public:
  explicit ApplicationMenuTexts(QObject* parent = nullptr);

  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return false; }
};

}  // namespace serifane
