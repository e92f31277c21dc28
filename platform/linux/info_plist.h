#pragma once

#include <cstddef>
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
  // Far above any real Info.plist (tens of kilobytes), far below what could stall a reader.
  static constexpr std::size_t kMaxFileSize = 1 << 20;

  static InfoPlist parse(std::string_view xml);
  // Nothing when the file cannot be read, is not a regular file (a named pipe, a device, a
  // folder; links are followed) or is larger than kMaxFileSize. Never waits for a writer.
  static std::optional<InfoPlist> read(const std::string& path);

  std::optional<std::string> string(std::string_view key) const;
  // Every top-level string value, by key.
  const std::map<std::string, std::string, std::less<>>& strings() const { return strings_; }

 private:
  std::map<std::string, std::string, std::less<>> strings_;
};

}  // namespace serifane::linuxos
