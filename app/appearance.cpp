#include "app/appearance.h"

#include <QFontDatabase>
#include <QRawFont>
#include <cmath>

namespace serifane {

namespace {

int channel(double component) { return static_cast<int>(std::lround(component * 255.0)); }

}  // namespace

QFont Appearance::systemFont(int points, QFont::Weight weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPixelSize(points);
  font.setWeight(weight);
  return font;
}

std::optional<QFont> Appearance::familyFont(const QString& family, int points) {
  if (family.isEmpty() || !QFontDatabase::hasFamily(family)) return std::nullopt;
  QFont font;
  font.setFamilies({family});
  font.setPixelSize(points);
  return font;
}

bool Appearance::drawsCharactersOf(const QFont& font, const QString& text) {
  for (const QString& family : font.families()) {
    if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) return false;
  }
  const QRawFont face = QRawFont::fromFont(font);
  if (!face.isValid()) return false;
  for (const char32_t character : text.toUcs4()) {
    if (QChar::isSpace(character)) continue;
    if (!face.supportsCharacter(character)) return false;
  }
  return true;
}

QColor Appearance::calibratedColor(double red, double green, double blue, double alpha) {
  return QColor(channel(red), channel(green), channel(blue), channel(alpha));
}

QPalette Appearance::darkPalette() {
  const QColor window(50, 50, 50);
  const QColor base(30, 30, 30);
  const QColor label = labelColor();
  QPalette palette;
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Window, window);
    palette.setColor(group, QPalette::WindowText, label);
    palette.setColor(group, QPalette::Base, base);
    palette.setColor(group, QPalette::AlternateBase, QColor(40, 40, 40));
    palette.setColor(group, QPalette::Text, label);
    // The label's colour at half its opacity, as the search field draws its placeholder.
    palette.setColor(group, QPalette::PlaceholderText, QColor(255, 255, 255, 108));
    palette.setColor(group, QPalette::Button, QColor(70, 70, 70));
    palette.setColor(group, QPalette::ButtonText, label);
    palette.setColor(group, QPalette::Highlight, selectedRowColor());
    palette.setColor(group, QPalette::HighlightedText, Qt::white);
    palette.setColor(group, QPalette::ToolTipBase, QColor(60, 60, 60));
    palette.setColor(group, QPalette::ToolTipText, label);
    palette.setColor(group, QPalette::Light, QColor(90, 90, 90));
    palette.setColor(group, QPalette::Midlight, QColor(70, 70, 70));
    palette.setColor(group, QPalette::Mid, QColor(45, 45, 45));
    palette.setColor(group, QPalette::Dark, QColor(20, 20, 20));
    palette.setColor(group, QPalette::Shadow, QColor(0, 0, 0));
  }
  palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(70, 70, 70));
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, tertiaryLabelColor());
  }
  palette.setColor(QPalette::Disabled, QPalette::Window, window);
  palette.setColor(QPalette::Disabled, QPalette::Base, base);
  return palette;
}

// Each text colour keeps at least 4.5:1 against the panel's grey (the placeholder 3:1 against the
// field), as drawn, anti-aliased strokes included.
QColor Appearance::labelColor() { return QColor(255, 255, 255, 217); }

QColor Appearance::secondaryLabelColor() { return QColor(255, 255, 255, 179); }

QColor Appearance::tertiaryLabelColor() { return QColor(255, 255, 255, 148); }

// Deep enough for the light blue "最近" badge to stay readable on the selected row.
QColor Appearance::selectedRowColor() { return QColor(0, 40, 112); }

QRect Appearance::frame(int x, int y, int width, int height, int parentHeight) {
  return QRect(x, parentHeight - y - height, width, height);
}

}  // namespace serifane
