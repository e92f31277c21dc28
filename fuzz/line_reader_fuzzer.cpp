// libFuzzer target for the readers of family-name files (serifane-find's names and recent list,
// the Linux run's --families file): one name a line. Build with -DSERIFANE_WITH_FUZZERS=ON
// (Clang), run build/fuzz/line_reader_fuzzer fuzz/corpus/line_reader.
//
// Invariant: both readers give exactly the lines of a plain split at line feeds, each without a
// trailing carriage return, empty ones left out; the checking reader also leaves out every line
// that is not valid UTF-8, judged here by a validator of its own.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "simhost/default_host.h"
#include "tools/line_input.h"

namespace {

using serifane::fuzz::check;

// Well-formed UTF-8 as the Unicode standard defines it: shortest forms only, no surrogates,
// nothing above U+10FFFF.
bool isWellFormed(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    const unsigned lead = bytes[i];
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > size) return false;
    if (bytes[i + 1] < low || bytes[i + 1] > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return false;
    }
    i += length;
  }
  return true;
}

// The lines of the text: split at line feeds, a trailing carriage return dropped, empty lines left out.
std::vector<std::string> plainLines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    auto line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

const std::string& namesFile() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "line-reader-fuzz-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr);
    return pattern + "/families.txt";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The checking reader names each line it skips on standard error; not wanted at this rate.
  std::cerr.rdbuf(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto plain = plainLines(text);

  std::vector<std::string> wellFormed;
  for (const auto& line : plain) {
    if (isWellFormed(line)) wellFormed.push_back(line);
  }
  std::istringstream in(text);
  check(serifane::tools::readLines(in, "fuzzed input") == wellFormed);

  {
    std::ofstream file(namesFile(), std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  check(serifane::sim::readFamilyList(namesFile()) == plain);
  return 0;
}
