#include "search/transliteration.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <memory>
#include <mutex>
#include <vector>

#include "search/utf8.h"

namespace serifane {

namespace {

using TransliteratorPtr = std::unique_ptr<icu::Transliterator>;

TransliteratorPtr create(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  TransliteratorPtr created(icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
  return U_SUCCESS(status) ? std::move(created) : nullptr;
}

// Building the rule-based transforms costs milliseconds, and so does each script the transform to
// Latin meets for the first time in an instance. A transliterator must not be used by two
// threads at once, so a call borrows a set from a pool that outlives every thread: once warmed
// up, later builds on new threads pay nothing again.
struct Transforms {
  TransliteratorPtr toLatin;
  TransliteratorPtr stripDiacritics;
};

const Transforms& prototypes() {
  static const Transforms built{create("Any-Latin"), create("NFD; [:Nonspacing Mark:] Remove; NFC")};
  return built;
}

class TransformPool final {
 public:
  std::unique_ptr<Transforms> borrow() {
    {
      std::lock_guard lock(mutex_);
      if (!idle_.empty()) {
        auto transforms = std::move(idle_.back());
        idle_.pop_back();
        return transforms;
      }
    }
    const auto& shared = prototypes();
    std::lock_guard lock(mutex_);  // cloning reads the prototypes' shared state
    return std::make_unique<Transforms>(
        Transforms{shared.toLatin ? TransliteratorPtr(shared.toLatin->clone()) : nullptr,
                   shared.stripDiacritics ? TransliteratorPtr(shared.stripDiacritics->clone()) : nullptr});
  }

  void giveBack(std::unique_ptr<Transforms> transforms) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(transforms));
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<Transforms>> idle_;
};

TransformPool& pool() {
  static TransformPool shared;
  return shared;
}

// A set of transforms for the caller's use, back in the pool when the lease ends.
class TransformLease final {
 public:
  TransformLease() : transforms_(pool().borrow()) {}
  ~TransformLease() { pool().giveBack(std::move(transforms_)); }
  TransformLease(const TransformLease&) = delete;
  TransformLease& operator=(const TransformLease&) = delete;
  Transforms& operator*() const { return *transforms_; }

 private:
  std::unique_ptr<Transforms> transforms_;
};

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

// Punctuation that the transform to Latin spaces out near ideographs (a full stop or closing
// bracket before one, an opening bracket after a letter), also across spaces and digits. A name
// with ideographs and any of these takes the plain path rather than a copy of those rules.
constexpr bool isSpacedPunctuation(UChar32 c) {
  return c == '.' || c == ',' || c == ':' || c == ';' || c == '?' || c == '!' || c == '(' || c == ')' ||
         c == '[' || c == ']' || c == '{' || c == '}';
}

// The scalars of a name the fast path can take on, or nothing: only ASCII and fast ideographs,
// and no spaced punctuation together with an ideograph.
std::optional<std::u32string> fastScalars(std::string_view name) {
  std::u32string scalars;
  bool ideograph = false;
  bool spacedPunctuation = false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
  const auto length = static_cast<int32_t>(name.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0 || (c >= 0x80 && !isFastIdeograph(c))) return std::nullopt;
    ideograph = ideograph || c >= 0x80;
    spacedPunctuation = spacedPunctuation || isSpacedPunctuation(c);
    if (ideograph && spacedPunctuation) return std::nullopt;
    scalars.push_back(static_cast<char32_t>(c));
  }
  return scalars;
}

}  // namespace

std::optional<std::string> latinTransliteration(std::string_view name) {
  const TransformLease lease;
  auto& transforms = *lease;
  if (!transforms.toLatin || !transforms.stripDiacritics) return std::nullopt;
  auto text = utf8::toUnicode(name);
  transforms.toLatin->transliterate(text);
  transforms.stripDiacritics->transliterate(text);
  return utf8::fromUnicode(text);
}

void warmUpTransliteration(std::size_t sets) {
  std::vector<std::unique_ptr<TransformLease>> leases;
  for (std::size_t i = 0; i < sets; ++i) leases.push_back(std::make_unique<TransformLease>());
  for (const auto& lease : leases) {
    auto& transforms = **lease;
    if (!transforms.toLatin || !transforms.stripDiacritics) return;
    icu::UnicodeString sample(u"字体 ひらがな カタカナ 한글 Café");
    transforms.toLatin->transliterate(sample);
    transforms.stripDiacritics->transliterate(sample);
  }
}

std::string transliterationBase(std::string_view name) {
  if (auto latin = latinTransliteration(name)) return std::move(*latin);
  return utf8::repaired(name);
}

std::optional<std::u32string> FastTransliteration::missingSyllables(std::string_view name, const HanSyllables& known) {
  auto scalars = fastScalars(name);
  if (!scalars) return std::nullopt;
  std::u32string missing;
  for (char32_t c : *scalars) {
    if (c >= 0x80 && !known.contains(c)) missing.push_back(c);
  }
  return missing;
}

bool FastTransliteration::takesFastPath(char32_t ideograph) { return isFastIdeograph(static_cast<UChar32>(ideograph)); }

std::string FastTransliteration::syllableOf(char32_t ideograph) {
  std::string single;
  utf8::append(single, ideograph);
  return transliterationBase(single);
}

std::optional<std::string> FastTransliteration::base(std::string_view name, const HanSyllables& known) {
  const auto scalars = fastScalars(name);
  if (!scalars) return std::nullopt;
  std::string out;
  out.reserve(name.size() * 2);
  char32_t previous = 0;
  for (char32_t c : *scalars) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      const auto syllable = known.find(c);
      if (syllable == known.end()) return std::nullopt;
      if (previous >= 0x80 || isAsciiLetter(static_cast<UChar32>(previous))) out.push_back(' ');
      out += syllable->second;
    }
    previous = c;
  }
  return out;
}

}  // namespace serifane
