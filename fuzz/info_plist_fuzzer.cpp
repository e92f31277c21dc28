// libFuzzer target for the Info.plist reader. The watcher reads the bundle of every process it
// sees, and any user's program can put anything there. Build with -DSERIFANE_WITH_FUZZERS=ON
// (Clang), run build/fuzz/info_plist_fuzzer fuzz/corpus/info_plist.
//
// Invariants: a file yields what its contents yield in memory, and the bundle it makes declares
// the same; the strings read, written back as a plain plist, read back the same; a bundle's
// program never lies outside its Contents/MacOS folder.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/linux/app_bundle.h"
#include "platform/linux/info_plist.h"

namespace {

using serifane::fuzz::check;
using serifane::linuxos::AppBundle;
using serifane::linuxos::InfoPlist;

std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

// One bundle folder for the whole run; each input replaces its Info.plist.
const std::string& bundlePath() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "info-plist-fuzz-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr);
    std::filesystem::create_directories(pattern + "/Fuzzed.app/Contents");
    return pattern + "/Fuzzed.app";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  const InfoPlist plist = InfoPlist::parse(xml);

  std::string written = "<plist><dict>";
  for (const auto& [key, value] : plist.strings()) {
    written += "<key>" + escaped(key) + "</key><string>" + escaped(value) + "</string>";
  }
  written += "</dict></plist>";
  check(InfoPlist::parse(written).strings() == plist.strings());

  {
    std::ofstream file(bundlePath() + "/Contents/Info.plist", std::ios::binary | std::ios::trunc);
    file.write(xml.data(), static_cast<std::streamsize>(xml.size()));
  }
  const auto read = InfoPlist::read(bundlePath() + "/Contents/Info.plist");
  check(read.has_value() == (size <= InfoPlist::kMaxFileSize));
  if (read) check(read->strings() == plist.strings());

  const auto bundle = AppBundle::open(bundlePath());
  check(bundle.has_value() == read.has_value());
  if (bundle) {
    check(bundle->identifier() == plist.string("CFBundleIdentifier"));
    if (const auto program = bundle->executablePath()) {
      const std::string folder = bundlePath() + "/Contents/MacOS/";
      check(program->starts_with(folder));
      const auto name = std::string_view(*program).substr(folder.size());
      check(!name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos);
    }
  }
  return 0;
}
