#include "platform/qt/qt_input_method.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace serifane::qt {

void QtInputMethod::discardComposition(std::uintptr_t) { QGuiApplication::inputMethod()->reset(); }

}  // namespace serifane::qt
