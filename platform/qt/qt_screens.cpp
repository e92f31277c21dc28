#include "platform/qt/qt_screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <utility>

namespace serifane::qt {

namespace {

// Qt's rectangle, y down from the primary screen's top, as a rectangle of screen space, y up
// from the primary screen's bottom.
platform::ScreenRect toScreenSpace(const QRect& rect, const QRect& primary) {
  return {static_cast<double>(rect.x() - primary.x()),
          static_cast<double>((primary.y() + primary.height()) - (rect.y() + rect.height())),
          static_cast<double>(rect.width()), static_cast<double>(rect.height())};
}

}  // namespace

QtScreens::QtScreens() {
  for (QScreen* screen : QGuiApplication::screens()) watch(screen);
  QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &context_, [this](QScreen* screen) {
    watch(screen);
    changed();
  });
  QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &context_, [this] { changed(); });
  QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &context_, [this] { changed(); });
}

QtScreens::~QtScreens() = default;

void QtScreens::watch(QScreen* screen) {
  QObject::connect(screen, &QScreen::geometryChanged, &context_, [this] { changed(); });
  QObject::connect(screen, &QScreen::availableGeometryChanged, &context_, [this] { changed(); });
}

void QtScreens::changed() {
  // A copy: an observer may remove itself.
  const auto observers = observers_;
  for (const auto& [id, observer] : observers) observer();
}

std::vector<platform::Screen> QtScreens::screens() const {
  QScreen* primary = QGuiApplication::primaryScreen();
  if (primary == nullptr) return {};
  const QRect primaryFrame = primary->geometry();
  std::vector<platform::Screen> result{{toScreenSpace(primaryFrame, primaryFrame),
                                        toScreenSpace(primary->availableGeometry(), primaryFrame)}};
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen == primary) continue;
    result.push_back({toScreenSpace(screen->geometry(), primaryFrame),
                      toScreenSpace(screen->availableGeometry(), primaryFrame)});
  }
  return result;
}

platform::ScreenPoint QtScreens::windowTopLeft(platform::ScreenPoint frameOrigin, double frameHeight) const {
  QScreen* primary = QGuiApplication::primaryScreen();
  const QRect primaryFrame = primary != nullptr ? primary->geometry() : QRect();
  return {frameOrigin.x + primaryFrame.x(), primaryFrame.y() + primaryFrame.height() - frameOrigin.y - frameHeight};
}

platform::ScreenObserverId QtScreens::addParametersObserver(std::function<void()> observer) {
  const auto id = nextObserver_++;
  observers_.emplace(id, std::move(observer));
  return id;
}

void QtScreens::removeParametersObserver(platform::ScreenObserverId id) { observers_.erase(id); }

}  // namespace serifane::qt
