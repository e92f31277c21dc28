#pragma once

#include <optional>
#include <string>

namespace serifane::linuxos {

// An application bundle in the macOS layout:
//   Name.app/Contents/Info.plist    declares CFBundleIdentifier and CFBundleExecutable
//   Name.app/Contents/MacOS/<CFBundleExecutable>
class AppBundle final {
 public:
  // Nothing when the bundle's Info.plist cannot be read.
  static std::optional<AppBundle> open(const std::string& bundlePath);
  // The bundle whose program this executable is, when it lies directly in some Name.app/Contents/MacOS/.
  static std::optional<std::string> bundlePathContaining(const std::string& executablePath);

  const std::string& path() const { return path_; }
  const std::optional<std::string>& identifier() const { return identifier_; }
  // Nothing when the bundle names no executable, or names one outside Contents/MacOS/.
  std::optional<std::string> executablePath() const;

 private:
  AppBundle(std::string path, std::optional<std::string> identifier, std::optional<std::string> executable);

  std::string path_;
  std::optional<std::string> identifier_;
  std::optional<std::string> executable_;
};

}  // namespace serifane::linuxos
