#include "platform/mac/cf_text.h"

#include <cstdint>

namespace serifane::mac {

namespace {

constexpr UInt8 kLossByte = '?';
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of text, or 0 when there is none.
std::size_t sequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(1) || !continuation(2)) return 0;
    // Neither overlong forms nor surrogates.
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0)) return 0;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
    // Neither overlong forms nor code points above U+10FFFF.
    if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90)) return 0;
    return 4;
  }
  return 0;
}

std::string withInvalidBytesReplaced(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = sequenceLength(text);
    if (length == 0) {
      result += kReplacementCharacter;
      text.remove_prefix(1);
    } else {
      result += text.substr(0, length);
      text.remove_prefix(length);
    }
  }
  return result;
}

CFRef<CFStringRef> create(std::string_view utf8) {
  return CFRef<CFStringRef>::adopt(CFStringCreateWithBytes(kCFAllocatorDefault,
                                                           reinterpret_cast<const UInt8*>(utf8.data()),
                                                           static_cast<CFIndex>(utf8.size()), kCFStringEncodingUTF8,
                                                           false));
}

}  // namespace

std::string utf8Of(CFStringRef string) {
  const CFRange whole{0, CFStringGetLength(string)};
  CFIndex size = 0;
  CFStringGetBytes(string, whole, kCFStringEncodingUTF8, kLossByte, false, nullptr, 0, &size);
  std::string result(static_cast<std::size_t>(size), '\0');
  CFStringGetBytes(string, whole, kCFStringEncodingUTF8, kLossByte, false, reinterpret_cast<UInt8*>(result.data()),
                   size, &size);
  result.resize(static_cast<std::size_t>(size));
  return result;
}

CFRef<CFStringRef> cfStringOf(std::string_view text) {
  CFRef<CFStringRef> string = create(text);
  if (!string) string = create(withInvalidBytesReplaced(text));
  return string;
}

}  // namespace serifane::mac
