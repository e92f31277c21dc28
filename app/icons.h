#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace serifane {

// Images drawn in code, so they look the same on every system.
class Icons final {
 public:
  Icons() = delete;

  // A magnifying glass in the given colour.
  static QIcon magnifier(const QColor& color);
  // A status-bar title (such as "字⌕") drawn as an icon: light text with a dark rim, readable
  // on light and dark bars alike.
  static QIcon title(const QString& text);
};

}  // namespace serifane
