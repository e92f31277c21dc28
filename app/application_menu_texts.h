#pragma once

#include <QTranslator>

namespace serifane {

// The texts of the application menu that Qt itself builds on the Mac (the "MAC_APPLICATION_MENU"
// texts of its cocoa plugin: Services, Hide, Hide Others, Show All, Quit, ...), in Chinese as the
// application's own texts are. Qt gives its Quit item our quit entry's role and these texts, so
// the entry reads "退出Typeloom" there. Installed while it exists, from the moment it is made.
class ApplicationMenuTexts final : public QTranslator {
 public:
  explicit ApplicationMenuTexts(QObject* parent = nullptr);

  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return false; }
};

}  // namespace serifane
