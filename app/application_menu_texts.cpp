#include "app/application_menu_texts.h"

#include <QCoreApplication>
#include <cstring>

namespace serifane {

namespace {

struct MenuText {
  const char* source;
  const char* chinese;
};

// %1 is the application's name (the bundle's CFBundleName).
constexpr MenuText kApplicationMenuTexts[] = {
    {"About %1", "关于%1"},   {"Preferences...", "设置…"},  {"Services", "服务"}, {"Hide %1", "隐藏%1"},
    {"Hide Others", "隐藏其他"}, {"Show All", "全部显示"}, {"Quit %1", "退出%1"},
};

}  // namespace

ApplicationMenuTexts::ApplicationMenuTexts(QObject* parent) : QTranslator(parent) {
  QCoreApplication::installTranslator(this);
}

QString ApplicationMenuTexts::translate(const char* context, const char* sourceText, const char*, int) const {
  if (context == nullptr || sourceText == nullptr || std::strcmp(context, "MAC_APPLICATION_MENU") != 0) return {};
  for (const MenuText& text : kApplicationMenuTexts) {
    if (std::strcmp(sourceText, text.source) == 0) return QString::fromUtf8(text.chinese);
  }
  return {};
}

}  // namespace serifane
