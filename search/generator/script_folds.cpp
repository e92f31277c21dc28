#include "search/generator/script_folds.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace serifane::generator {

namespace {

// Where Han characters are: the CJK blocks of the Basic and of the Supplementary Ideographic
// Plane.
constexpr char32_t kFirstHan = 0x2E80;
constexpr char32_t kLastHan = 0x3134F;

std::unique_ptr<icu::Transliterator> transform(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
  return U_SUCCESS(status) ? std::move(made) : nullptr;
}

// A Han character that names keep as it is: not a compatibility ideograph, which NFC replaces.
bool isHan(char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  if (uscript_getScript(static_cast<UChar32>(c), &status) != USCRIPT_HAN || U_FAILURE(status)) return false;
  const auto* nfc = icu::Normalizer2::getNFCInstance(status);
  return U_SUCCESS(status) && nfc->isInert(static_cast<UChar32>(c));
}

// The one Han character the transform turns c into alone; nothing when it leaves c as it is or
// makes something else of it.
std::optional<char32_t> transformed(const icu::Transliterator& transform, char32_t c) {
  icu::UnicodeString text(static_cast<UChar32>(c));
  transform.transliterate(text);
  if (text.countChar32() != 1) return std::nullopt;
  const auto result = static_cast<char32_t>(text.char32At(0));
  if (result == c || !isHan(result)) return std::nullopt;
  return result;
}

class Classes final {
 public:
  void join(char32_t a, char32_t b) {
    const auto rootA = root(a), rootB = root(b);
    if (rootA != rootB) parents_[std::max(rootA, rootB)] = std::min(rootA, rootB);
  }
  // Classes have a few characters each: no path is long enough to be worth shortening.
  char32_t root(char32_t c) {
    parents_.try_emplace(c, c);
    while (parents_[c] != c) c = parents_[c];
    return c;
  }
  // Every character in a class, by its class.
  std::map<char32_t, std::vector<char32_t>> members() {
    std::map<char32_t, std::vector<char32_t>> classes;
    for (const auto& [c, parent] : parents_) classes[root(c)].push_back(c);
    return classes;
  }

 private:
  std::map<char32_t, char32_t> parents_;
};

std::map<char32_t, int> simplifiedCounts(const std::vector<VariantPair>& pairs) {
  std::map<char32_t, int> counts;
  for (const auto& pair : pairs) ++counts[pair.simplified];
  return counts;
}

}  // namespace

std::optional<IcuVariantPairs> icuVariantPairs() {
  const auto toSimplified = transform("Hant-Hans");
  const auto toTraditional = transform("Hans-Hant");
  if (!toSimplified || !toTraditional) return std::nullopt;
  IcuVariantPairs pairs;
  for (char32_t c = kFirstHan; c <= kLastHan; ++c) {
    if (!isHan(c)) continue;
    if (const auto simplified = transformed(*toSimplified, c)) pairs.simplifications.push_back({c, *simplified});
    if (const auto traditional = transformed(*toTraditional, c)) pairs.traditionalizations.push_back({*traditional, c});
  }
  return pairs;
}

std::map<char32_t, char32_t> scriptFolds(const std::vector<VariantPair>& unihan, const IcuVariantPairs& icu) {
  Classes classes;
  for (const auto* pairs : {&unihan, &icu.simplifications, &icu.traditionalizations}) {
    for (const auto& pair : *pairs) {
      if (isHan(pair.traditional) && isHan(pair.simplified)) classes.join(pair.traditional, pair.simplified);
    }
  }
  const auto byIcu = simplifiedCounts(icu.simplifications);
  const auto byUnihan = simplifiedCounts(unihan);
  const auto byHansHant = simplifiedCounts(icu.traditionalizations);
  auto count = [](const std::map<char32_t, int>& counts, char32_t c) {
    const auto found = counts.find(c);
    return found == counts.end() ? 0 : found->second;
  };
  // Larger is better; the first character in code point order last.
  auto rank = [&](char32_t c) {
    return std::make_tuple(count(byIcu, c), count(byUnihan, c), count(byHansHant, c), -static_cast<long>(c));
  };
  std::map<char32_t, char32_t> folds;
  for (const auto& [root, members] : classes.members()) {
    const auto folded = *std::max_element(members.begin(), members.end(),
                                          [&](char32_t a, char32_t b) { return rank(a) < rank(b); });
    for (const auto c : members) {
      if (c != folded) folds.emplace(c, folded);
    }
  }
  return folds;
}

}  // namespace serifane::generator
