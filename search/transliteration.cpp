#include "search/transliteration.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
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

// Stripping leaves ASCII as it is, and costs more than the transform to Latin of most names.
void strip(const Transforms& transforms, icu::UnicodeString& text) {
  const auto* units = text.getBuffer();
  if (std::any_of(units, units + text.length(), [](char16_t unit) { return unit >= 0x80; })) {
    transforms.stripDiacritics->transliterate(text);
  }
}

}  // namespace

std::optional<std::string> latinTransliteration(std::string_view name) {
  const TransformLease lease;
  auto& transforms = *lease;
  if (!transforms.toLatin || !transforms.stripDiacritics) return std::nullopt;
  auto text = utf8::toUnicode(name);
  transforms.toLatin->transliterate(text);
  strip(transforms, text);
  return utf8::fromUnicode(text);
}

bool transformToLatin(icu::UnicodeString& text) {
  const TransformLease lease;
  if (!(*lease).toLatin) return false;
  (*lease).toLatin->transliterate(text);
  return true;
}

bool stripDiacritics(icu::UnicodeString& text) {
  const TransformLease lease;
  if (!(*lease).stripDiacritics) return false;
  strip(*lease, text);
  return true;
}

void warmUpTransliteration() { latinTransliteration("字体 ひらがな カタカナ 한글 Café"); }

std::string transliterationBase(std::string_view name) {
  if (auto latin = latinTransliteration(name)) return std::move(*latin);
  return utf8::repaired(name);
}

bool isHanIdeograph(char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  const auto scalar = static_cast<UChar32>(c);
  return u_hasBinaryProperty(scalar, UCHAR_IDEOGRAPHIC) && u_charType(scalar) == U_OTHER_LETTER &&
         uscript_getScript(scalar, &status) == USCRIPT_HAN;
}

std::string syllableOf(char32_t ideograph) {
  std::string single;
  utf8::append(single, ideograph);
  return transliterationBase(single);
}

}  // namespace serifane
