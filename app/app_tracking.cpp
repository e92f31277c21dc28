#include <charconv>
#include <cmath>

#include "app/app.h"
#include "app/screen_frames.h"
#include "fcp/font_target_search.h"
#include "geometry/overlay_geometry.h"

namespace serifane {

namespace {

// The shortest decimal form that reads back as the same number, with at least one digit after
// the point: 1100.0, 150.5.
std::string decimal(double value) {
  char digits[64];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr;
  std::string text(digits, end);
  if (std::isfinite(value) && text.find('.') == std::string::npos) text += ".0";
  return text;
}

// trusted=true target=Helvetica rect=(1100.0, 150.0, 200.0, 22.0) <last report>
std::string diagnosticsLine(bool trusted, const std::optional<std::string>& targetName,
                            const std::optional<geometry::Rect>& rect, const std::string& report) {
  std::string line = "trusted=";
  line += trusted ? "true" : "false";
  line += " target=";
  line += targetName.value_or("nil");
  line += " rect=";
  if (rect) {
    line += "(" + decimal(rect->origin.x) + ", " + decimal(rect->origin.y) + ", " + decimal(rect->size.width) + ", " +
            decimal(rect->size.height) + ")";
  } else {
    line += "nil";
  }
  line += " ";
  line += report;
  return line;
}

}  // namespace

void AppDelegate::track() {
  refreshPermissionStatus(false);
  closeMenuLeftOpen();
  if (!context_.accessibility.isProcessTrusted() || busy || (panel && panel->isVisible()) || !isFinalCutFrontmost()) {
    hideOverlay();
    return;
  }
  // One search at a time: a tick that comes while one runs is dropped, and the button keeps its state.
  if (tracking) return;
  tracking = true;
  askFinalCut(
      [bridge = bridge()] {
        std::string report;
        const auto target = fcp::fontTarget(bridge, [&report](const std::string& text) { report = text; });
        const std::optional<geometry::Rect> rect = target ? target->rect() : std::nullopt;
        const std::optional<std::string> name = target ? std::optional(target->name()) : std::nullopt;
        return std::pair(diagnosticsLine(bridge.accessibility.isProcessTrusted(), name, rect, report), rect);
      },
      [](AppDelegate& self, std::pair<std::string, std::optional<geometry::Rect>> found) {
        self.trackingFinished(found.first, found.second);
      });
}

void AppDelegate::trackingFinished(const std::string& line, std::optional<geometry::Rect> rect) {
  tracking = false;
  diagnose(line);
  // What track() checked may have changed while the search ran.
  if (busy || (panel && panel->isVisible()) || !isFinalCutFrontmost() || !rect) {
    hideOverlay();
    return;
  }
  hasActiveTarget = true;
  placeOverlay(*rect);
}

void AppDelegate::placeOverlay(const geometry::Rect& target) {
  if (!overlay) return;
  const ScreenFrames screens = ScreenFrames::of(context_.screens.screens());
  const QSize size = overlay->frameGeometry().size();
  const geometry::Point origin = geometry::OverlayGeometry::overlayOrigin(
      target, {static_cast<double>(size.width()), static_cast<double>(size.height())}, screens.primaryHeight,
      screens.frames, screens.visibleFrames);
  const platform::ScreenPoint topLeft = setFrameOrigin(*overlay, origin);
  // In front of Final Cut Pro without taking activation from it, on every result, moved or not:
  // through the window role, never QWidget::raise(), which on the Mac may activate the application.
  overlay->show();
  context_.application.orderFrontRegardless(overlay->winId(), topLeft);
}

}  // namespace serifane
