#include "search/icu_stamp.h"

#include <unicode/uclean.h>
#include <unicode/udata.h>
#include <unicode/ures.h>
#include <unicode/uversion.h>

#include <memory>

namespace serifane {

namespace {

struct BundleCloser {
  void operator()(UResourceBundle* bundle) const { ures_close(bundle); }
};
using Bundle = std::unique_ptr<UResourceBundle, BundleCloser>;

// The transforms by which ICU turns ideographs into pinyin: the spacing pass and the readings.
constexpr const char* kHanTransforms[] = {"Han-Spacedhan", "Hani-Latn"};

// FNV-1a over the code units.
void hashInto(std::uint64_t& hash, const UChar* text, int32_t length) {
  for (int32_t i = 0; i < length; ++i) {
    hash ^= text[i];
    hash *= 0x100000001B3ull;
  }
}

// Hashes the rules of one transform as ICU's data lists them, by identifier, in the table of
// rule-based transforms: either in a file of their own or inline.
bool hashRules(const UResourceBundle* identifiers, const char* identifier, std::uint64_t& hash) {
  UErrorCode status = U_ZERO_ERROR;
  const Bundle entry(ures_getByKey(identifiers, identifier, nullptr, &status));
  for (const char* kind : {"file", "internal"}) {
    UErrorCode found = U_ZERO_ERROR;
    const Bundle source(ures_getByKey(entry.get(), kind, nullptr, &found));
    int32_t length = 0;
    const UChar* rules = ures_getStringByKey(source.get(), "resource", &length, &found);
    if (U_SUCCESS(status) && U_SUCCESS(found) && rules != nullptr && length > 0) {
      hashInto(hash, rules, length);
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<IcuStamp> runningIcuStamp() {
  UErrorCode status = U_ZERO_ERROR;
  const Bundle root(ures_openDirect(U_ICUDATA_NAME U_TREE_SEPARATOR_STRING "translit", "root", &status));
  const Bundle identifiers(ures_getByKey(root.get(), "RuleBasedTransliteratorIDs", nullptr, &status));
  if (U_FAILURE(status)) return std::nullopt;
  IcuStamp stamp;
  stamp.rulesHash = 0xCBF29CE484222325ull;
  for (const char* transform : kHanTransforms) {
    if (!hashRules(identifiers.get(), transform, stamp.rulesHash)) return std::nullopt;
  }
  UVersionInfo version;
  u_getVersion(version);
  char text[U_MAX_VERSION_STRING_LENGTH];
  u_versionToString(version, text);
  stamp.version = text;
  return stamp;
}

}  // namespace serifane
