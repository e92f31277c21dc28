#pragma once

#include <string_view>

namespace serifane {

// The application's own bundle identifier: it names the standard defaults domain and prefixes
// the tracking queue's label.
inline constexpr std::string_view kBundleIdentifier = "app.typeloom.Typeloom";
inline constexpr std::string_view kDisplayName = "Typeloom";
// The identifier the application had before; its defaults suite holds the recent list once.
inline constexpr std::string_view kLegacyBundleIdentifier = "com.typeloom.FCPFontSearch";

}  // namespace serifane
