#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace serifane::linuxos {

// The string values of an XML property list's top-level dictionary, as an application bundle's
// Info.plist declares them. Anything else (nested dictionaries, arrays, numbers, a binary or
// damaged file) yields no value; reading never fails harder than that.
class InfoPlist final {
 public:
  static InfoPlist parse(std::string_view xml);
  // Nothing when the file cannot be read.
  static std::optional<InfoPlist> read(const std::string& path);

  std::optional<std::string> string(std::string_view key) const;

 private:
  std::map<std::string, std::string, std::less<>> strings_;
};

}  // namespace serifane::linuxos
