#include "search/transliteration.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <memory>
#include <mutex>

#include "search/utf8.h"

namespace serifane {

namespace {

using TransliteratorPtr = std::unique_ptr<icu::Transliterator>;

TransliteratorPtr create(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  TransliteratorPtr created(icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
  return U_SUCCESS(status) ? std::move(created) : nullptr;
}

// Building the rule-based transforms costs milliseconds, so each is built once and every thread
// works on its own clone (a transliterator must not be shared between threads).
struct Transforms {
  TransliteratorPtr toLatin;
  TransliteratorPtr stripDiacritics;
};

const Transforms& prototypes() {
  static const Transforms built{create("Any-Latin"), create("NFD; [:Nonspacing Mark:] Remove; NFC")};
  return built;
}

Transforms& threadTransforms() {
  thread_local Transforms own = [] {
    static std::mutex cloning;
    std::lock_guard lock(cloning);
    const auto& shared = prototypes();
    return Transforms{shared.toLatin ? TransliteratorPtr(shared.toLatin->clone()) : nullptr,
                      shared.stripDiacritics ? TransliteratorPtr(shared.stripDiacritics->clone()) : nullptr};
  }();
  return own;
}

// Ideographs the fast path can take on: Han-script letters of the Ideographic property. The four
// below start pronunciations that depend on the next character (藏文, 重庆, 沈阳, 秘鲁), so
// names holding them take the plain path.
bool isFastIdeograph(UChar32 c) {
  if (c == U'藏' || c == U'重' || c == U'沈' || c == U'秘') return false;
  UErrorCode status = U_ZERO_ERROR;
  return u_hasBinaryProperty(c, UCHAR_IDEOGRAPHIC) && u_charType(c) == U_OTHER_LETTER &&
         uscript_getScript(c, &status) == USCRIPT_HAN;
}

constexpr bool isAsciiLetter(UChar32 c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<std::string> latinTransliteration(std::string_view name) {
  auto& transforms = threadTransforms();
  if (!transforms.toLatin || !transforms.stripDiacritics) return std::nullopt;
  auto text = utf8::toUnicode(name);
  transforms.toLatin->transliterate(text);
  transforms.stripDiacritics->transliterate(text);
  return utf8::fromUnicode(text);
}

std::string transliterationBase(std::string_view name) {
  if (auto latin = latinTransliteration(name)) return std::move(*latin);
  return utf8::repaired(name);
}

std::optional<std::u32string> FastTransliteration::missingSyllables(std::string_view name, const HanSyllables& known) {
  std::u32string missing;
  const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
  const auto length = static_cast<int32_t>(name.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c >= 0 && c < 0x80) continue;
    if (c < 0 || !isFastIdeograph(c)) return std::nullopt;
    if (!known.contains(static_cast<char32_t>(c))) missing.push_back(static_cast<char32_t>(c));
  }
  return missing;
}

std::string FastTransliteration::syllableOf(char32_t ideograph) {
  std::string single;
  utf8::append(single, ideograph);
  return transliterationBase(single);
}

std::optional<std::string> FastTransliteration::base(std::string_view name, const HanSyllables& known) {
  std::string out;
  out.reserve(name.size() * 2);
  UChar32 previous = -1;
  bool previousIdeograph = false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
  const auto length = static_cast<int32_t>(name.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c >= 0 && c < 0x80) {
      out.push_back(static_cast<char>(c));
      previousIdeograph = false;
    } else {
      const auto syllable = c < 0 ? known.end() : known.find(static_cast<char32_t>(c));
      if (syllable == known.end() || !isFastIdeograph(c)) return std::nullopt;
      if (previousIdeograph || isAsciiLetter(previous)) out.push_back(' ');
      out += syllable->second;
      previousIdeograph = true;
    }
    previous = c;
  }
  return out;
}

}  // namespace serifane
