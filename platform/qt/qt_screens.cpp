#include "platform/qt/qt_screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "geometry/screen_space.h"

namespace serifane::qt {

namespace {

geometry::Rect rectOf(const QRect& rect) {
  return {static_cast<double>(rect.x()), static_cast<double>(rect.y()), static_cast<double>(rect.width()),
          static_cast<double>(rect.height())};
}

// Qt's rectangle, in its global coordinates (y down), as a rectangle of screen space.
platform::ScreenRect toScreenSpace(const QRect& rect, const geometry::ScreenSpace& space) {
  const geometry::Rect converted = space.fromTopLeft(rectOf(rect));
  return {converted.origin.x, converted.origin.y, converted.size.width, converted.size.height};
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
  const geometry::ScreenSpace space(rectOf(primary->geometry()));
  std::vector<platform::Screen> result{
      {toScreenSpace(primary->geometry(), space), toScreenSpace(primary->availableGeometry(), space)}};
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen == primary) continue;
    result.push_back({toScreenSpace(screen->geometry(), space), toScreenSpace(screen->availableGeometry(), space)});
  }
  return result;
}

platform::ScreenPoint QtScreens::windowTopLeft(platform::ScreenPoint frameOrigin, double frameHeight) const {
  QScreen* primary = QGuiApplication::primaryScreen();
  const geometry::ScreenSpace space(primary != nullptr ? rectOf(primary->geometry()) : geometry::Rect());
  const geometry::Point topLeft = space.toTopLeft(geometry::Rect{frameOrigin.x, frameOrigin.y, 0, frameHeight}).origin;
  return {topLeft.x, topLeft.y};
}

platform::ScreenObserverId QtScreens::addParametersObserver(std::function<void()> observer) {
  const auto id = nextObserver_++;
  observers_.emplace(id, std::move(observer));
  return id;
}

void QtScreens::removeParametersObserver(platform::ScreenObserverId id) { observers_.erase(id); }

}  // namespace serifane::qt
