#include "fcp/description_match.h"

#include <algorithm>
#include <string>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace serifane::fcp {

namespace {

std::string lowercasedNFC(std::string_view text) {
  auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  unicode.toLower(icu::Locale::getRoot());
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_SUCCESS(status)) {
    auto normalized = nfc->normalize(unicode, status);
    if (U_SUCCESS(status)) unicode = normalized;
  }
  std::string result;
  unicode.toUTF8String(result);
  return result;
}

}  // namespace

bool lowercasedDescriptionIsOneOf(std::string_view description, std::span<const std::string_view> labels) {
  const std::string lowered = lowercasedNFC(description);
  return std::find(labels.begin(), labels.end(), lowered) != labels.end();
}

}  // namespace serifane::fcp
