#include "search/name_collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/ustring.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "search/utf8.h"

namespace serifane {

namespace {

// "zh_CN.UTF-8@stroke" names the locale zh_CN; "C" and "POSIX" name none (the root order).
icu::Locale environmentLocale() {
  for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string name(value);
    name = name.substr(0, name.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return icu::Locale::getRoot();
    return icu::Locale(name.c_str());
  }
  return icu::Locale::getRoot();
}

std::unique_ptr<icu::Collator> createCollator() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(environmentLocale(), status));
  if (U_FAILURE(status)) {
    status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
  }
  if (U_FAILURE(status) || !collator) return nullptr;
  collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
  collator->setStrength(icu::Collator::TERTIARY);
  return collator;
}

const icu::Collator* prototype() {
  static const std::unique_ptr<icu::Collator> shared = createCollator();
  return shared.get();
}

// Each thread sorts with its own clone; collators keep per-call state.
icu::Collator* threadCollator() {
  thread_local std::unique_ptr<icu::Collator> own = [] {
    static std::mutex cloning;
    std::lock_guard lock(cloning);
    const auto* shared = prototype();
    return std::unique_ptr<icu::Collator>(shared ? shared->clone() : nullptr);
  }();
  return own.get();
}

}  // namespace

std::uint64_t appendCollationKey(std::string_view name, TextStorage& out) {
  const auto start = out.size();
  auto* collator = threadCollator();
  if (collator == nullptr) {
    out.append(utf8::repaired(name));
  } else {
    // Names are converted on the stack; a longer one, and a longer key, at their sizes.
    UChar units[128];
    int32_t unitCount = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(units, 128, &unitCount, name.data(), static_cast<int32_t>(name.size()), 0xFFFD, nullptr, &status);
    const auto text = U_SUCCESS(status) ? icu::UnicodeString(false, units, unitCount) : utf8::toUnicode(name);
    uint8_t buffer[256];
    auto length = collator->getSortKey(text, buffer, static_cast<int32_t>(sizeof buffer));
    if (length <= static_cast<int32_t>(sizeof buffer)) {
      // The key ends with a zero byte, which adds nothing to the order.
      out.append({reinterpret_cast<const char*>(buffer), static_cast<size_t>(length > 0 ? length - 1 : 0)});
    } else {
      std::vector<uint8_t> large(static_cast<size_t>(length));
      length = collator->getSortKey(text, large.data(), length);
      out.append({reinterpret_cast<const char*>(large.data()), static_cast<size_t>(length > 0 ? length - 1 : 0)});
    }
  }
  std::uint64_t prefix = 0;
  for (size_t i = 0; i < 8; ++i) {
    prefix <<= 8;
    if (start + i < out.size()) prefix |= static_cast<unsigned char>(out.data()[start + i]);
  }
  return prefix;
}

std::string collationLocaleName() {
  const auto* collator = prototype();
  if (!collator) return "";
  UErrorCode status = U_ZERO_ERROR;
  return collator->getLocale(ULOC_ACTUAL_LOCALE, status).getName();
}

}  // namespace serifane
