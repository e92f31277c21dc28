#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <optional>

namespace serifane {

// The look of the application's windows, in the platform's terms: sizes in points (which are
// Qt's device-independent pixels), frames with their origin at the parent's bottom-left corner,
// and the dark appearance's colours.
class Appearance final {
 public:
  Appearance() = delete;

  // The system font at a size in points.
  static QFont systemFont(int points, QFont::Weight weight = QFont::Normal);
  // The font of a family at a size in points, or nullopt when no installed font has that family.
  static std::optional<QFont> familyFont(const QString& family, int points);
  // Whether a font draws the characters of a text as those characters. A symbol font does not:
  // its letters are pictures ("Standard Symbols PS" draws its own name in Greek).
  static bool drawsCharactersOf(const QFont& font, const QString& text);

  static QColor calibratedColor(double red, double green, double blue, double alpha);
  // The dark appearance, whatever the system's setting.
  static QPalette darkPalette();
  static QColor labelColor();
  static QColor secondaryLabelColor();
  static QColor tertiaryLabelColor();
  static QColor selectedRowColor();

  // A frame (x, y, width, height) whose origin is the parent's bottom-left corner, y up, as a
  // Qt geometry in a parent of the given height.
  static QRect frame(int x, int y, int width, int height, int parentHeight);
};

}  // namespace serifane
