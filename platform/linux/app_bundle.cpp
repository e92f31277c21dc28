#include "platform/linux/app_bundle.h"

#include <string_view>
#include <utility>

#include "platform/linux/info_plist.h"

namespace serifane::linuxos {

namespace {

constexpr std::string_view kProgramFolder = "/Contents/MacOS/";

}  // namespace

AppBundle::AppBundle(std::string path, std::optional<std::string> identifier, std::optional<std::string> executable)
    : path_(std::move(path)), identifier_(std::move(identifier)), executable_(std::move(executable)) {}

std::optional<AppBundle> AppBundle::open(const std::string& bundlePath) {
  auto plist = InfoPlist::read(bundlePath + "/Contents/Info.plist");
  if (!plist) return std::nullopt;
  return AppBundle(bundlePath, plist->string("CFBundleIdentifier"), plist->string("CFBundleExecutable"));
}

std::optional<std::string> AppBundle::bundlePathContaining(const std::string& executablePath) {
  const auto folder = executablePath.rfind(kProgramFolder);
  if (folder == std::string::npos) return std::nullopt;
  const auto program = std::string_view(executablePath).substr(folder + kProgramFolder.size());
  if (program.empty() || program.find('/') != std::string_view::npos) return std::nullopt;
  auto bundle = executablePath.substr(0, folder);
  if (!bundle.ends_with(".app") || bundle.ends_with("/.app")) return std::nullopt;
  return bundle;
}

std::optional<std::string> AppBundle::executablePath() const {
  // The name comes from a file anyone may have written: it must not lead out of the bundle.
  if (!executable_ || executable_->empty() || *executable_ == "." || *executable_ == ".." ||
      executable_->find('/') != std::string::npos) {
    return std::nullopt;
  }
  return path_ + std::string(kProgramFolder) + *executable_;
}

}  // namespace serifane::linuxos
