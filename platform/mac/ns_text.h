#pragma once

#import <Foundation/Foundation.h>

#include <optional>
#include <string>
#include <string_view>

namespace serifane::mac {

// Text between UTF-8 and NSString, for the Objective-C++ files. nil for bytes that are not UTF-8.
inline NSString* nsStringOf(std::string_view text) {
  return [[NSString alloc] initWithBytes:text.data() length:text.size() encoding:NSUTF8StringEncoding];
}

inline std::optional<std::string> textOf(NSString* text) {
  const char* bytes = text != nil ? text.UTF8String : nullptr;
  if (bytes == nullptr) return std::nullopt;
  return std::string(bytes);
}

}  // namespace serifane::mac
