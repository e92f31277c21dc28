#include "search/generator/unihan_readings.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <sstream>

#include "search/generator/unihan_lines.h"

namespace serifane::generator {

namespace {

constexpr char kField[] = "kXHC1983";

}  // namespace

std::string typedSpelling(const std::string& syllable) {
  UErrorCode status = U_ZERO_ERROR;
  const auto* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) return {};
  const auto decomposed = nfd->normalize(icu::UnicodeString::fromUTF8(syllable), status);
  std::string spelling;
  for (int32_t i = 0; i < decomposed.length(); ++i) {
    const char16_t c = decomposed.charAt(i);
    if (c == u'\u0308' && !spelling.empty() && (spelling.back() == 'u' || spelling.back() == 'U')) {
      spelling.back() = 'v';
    } else if (u_charType(c) != U_NON_SPACING_MARK) {
      spelling.push_back(static_cast<char>(u_tolower(c)));
    }
  }
  return spelling;
}

bool readCommonReadings(std::istream& in, CommonReadings& readings, std::string& error) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // U+957F <tab> kXHC1983 <tab> 0121.040:cháng 1456.020:zhǎng
    const auto entry = unihanEntry(line);
    if (!entry || entry->field != kField) continue;
    const auto codePoint = unihanCodePoint(entry->codePoint);
    if (!codePoint) {
      error = "line " + std::to_string(number) + ": cannot read the code point";
      return false;
    }
    std::istringstream entries{std::string(entry->value)};
    for (std::string reading; entries >> reading;) {
      const auto colon = reading.find(':');
      const auto spelling = colon == std::string::npos ? std::string() : typedSpelling(reading.substr(colon + 1));
      if (spelling.empty() || spelling.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
        error = "line " + std::to_string(number) + ": cannot read the reading '" + reading + "'";
        return false;
      }
      readings[*codePoint].insert(spelling);
    }
  }
  return true;
}

}  // namespace serifane::generator
