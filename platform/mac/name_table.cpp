#include "platform/mac/name_table.h"

#include <unicode/ucnv.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace serifane::mac {

namespace {

// The table's layout: a header of three 16-bit fields (format, count, offset of the strings),
// then `count` records of six 16-bit fields; format 1 then has a count of language tags and a
// (length, offset) pair for each. Every field is big-endian; offsets of strings count from the
// start of the string storage.
constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kRecordSize = 12;
constexpr std::size_t kLanguageTagRecordSize = 4;

// The names looked for, typographic family first, as the font means them to be shown. Name ID 21
// (the family by weight, width and slope only) lies between the two and titles no menu entry.
constexpr std::array<std::uint16_t, 2> kFamilyNameIds{16, 1};

constexpr std::uint16_t kUnicodePlatform = 0;
constexpr std::uint16_t kMacintoshPlatform = 1;
constexpr std::uint16_t kWindowsPlatform = 3;
// Unicode platform: 5 holds variation sequences, not text.
constexpr std::uint16_t kUnicodeVariationSequences = 5;
// Windows platform: symbol, Unicode BMP and full Unicode, all stored as UTF-16BE.
constexpr std::array<std::uint16_t, 3> kWindowsUtf16Encodings{0, 1, 10};
// Language IDs from this one on name one of the table's own language tags.
constexpr std::uint16_t kFirstLanguageTagId = 0x8000;

struct Record {
  std::uint16_t platform;
  std::uint16_t encoding;
  std::uint16_t language;
  std::uint16_t nameId;
  std::uint16_t length;
  std::uint16_t offset;
};

class Reader final {
 public:
  explicit Reader(std::span<const std::uint8_t> table) : table_(table) {}

  std::optional<std::uint16_t> u16(std::size_t at) const {
    if (at + 2 > table_.size()) return std::nullopt;
    return static_cast<std::uint16_t>(table_[at] << 8 | table_[at + 1]);
  }

  // The bytes of a string in the storage, when they lie wholly inside the table.
  std::optional<std::span<const std::uint8_t>> bytes(std::size_t storage, std::size_t offset, std::size_t length) const {
    const std::size_t start = storage + offset;
    if (start > table_.size() || length > table_.size() - start) return std::nullopt;
    return table_.subspan(start, length);
  }

 private:
  std::span<const std::uint8_t> table_;
};

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) {
    return c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return text;
}

// Text in one of ICU's character sets, as UTF-8; a byte sequence the set does not define becomes
// U+FFFD. Empty when ICU does not know the set.
std::string decoded(std::span<const std::uint8_t> bytes, const char* characterSet) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UConverter, void (*)(UConverter*)> converter(ucnv_open(characterSet, &status), ucnv_close);
  if (U_FAILURE(status)) return {};
  const icu::UnicodeString text(reinterpret_cast<const char*>(bytes.data()), static_cast<std::int32_t>(bytes.size()),
                                converter.get(), status);
  if (U_FAILURE(status)) return {};
  std::string utf8;
  return text.toUTF8String(utf8);
}

// The character set of a Macintosh-platform name, for the scripts family names are written in.
const char* macintoshCharacterSet(std::uint16_t encoding) {
  switch (encoding) {
    case 0: return "macintosh";
    case 1: return "Shift_JIS";
    case 2: return "Big5";
    case 3: return "EUC-KR";
    case 25: return "GB2312";
    default: return nullptr;
  }
}

const char* characterSetOf(const Record& record) {
  switch (record.platform) {
    case kUnicodePlatform:
      return record.encoding == kUnicodeVariationSequences ? nullptr : "UTF-16BE";
    case kMacintoshPlatform:
      return macintoshCharacterSet(record.encoding);
    case kWindowsPlatform:
      return std::ranges::find(kWindowsUtf16Encodings, record.encoding) != kWindowsUtf16Encodings.end() ? "UTF-16BE"
                                                                                                       : nullptr;
    default:
      return nullptr;
  }
}

// A locale as a font catalogue names languages: the language alone, Chinese with its region,
// whose script it stands for.
std::string languageOfLocale(const char* locale) {
  std::array<char, ULOC_LANG_CAPACITY> language{};
  std::array<char, ULOC_COUNTRY_CAPACITY> country{};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLanguage(locale, language.data(), static_cast<std::int32_t>(language.size()), &status);
  uloc_getCountry(locale, country.data(), static_cast<std::int32_t>(country.size()), &status);
  if (U_FAILURE(status)) return {};
  std::string tag = lowerCase(language.data());
  if (tag == "zh" && country[0] != '\0') tag += "-" + lowerCase(country.data());
  return tag;
}

std::string windowsLanguage(std::uint16_t lcid) {
  std::array<char, ULOC_FULLNAME_CAPACITY> locale{};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLocaleForLCID(lcid, locale.data(), static_cast<std::int32_t>(locale.size()), &status);
  if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return {};
  return languageOfLocale(locale.data());
}

// The Macintosh platform's own language codes, for the languages family names come in.
std::string macintoshLanguage(std::uint16_t code) {
  switch (code) {
    case 0: return "en";
    case 11: return "ja";
    case 19: return "zh-tw";
    case 23: return "ko";
    case 33: return "zh-cn";
    default: return {};
  }
}

class NameTable final {
 public:
  explicit NameTable(std::span<const std::uint8_t> table) : reader_(table) {
    const auto format = reader_.u16(0);
    const auto count = reader_.u16(2);
    const auto storage = reader_.u16(4);
    if (!format || !count || !storage) return;
    storage_ = *storage;
    for (std::size_t i = 0; i < *count; ++i) {
      const std::size_t at = kHeaderSize + i * kRecordSize;
      const auto fields = std::array{reader_.u16(at), reader_.u16(at + 2), reader_.u16(at + 4),
                                     reader_.u16(at + 6), reader_.u16(at + 8), reader_.u16(at + 10)};
      if (!fields[5]) break;
      records_.push_back({*fields[0], *fields[1], *fields[2], *fields[3], *fields[4], *fields[5]});
    }
    if (*format == 1) readLanguageTags(kHeaderSize + records_.size() * kRecordSize);
  }

  const std::vector<Record>& records() const { return records_; }

  std::string text(const Record& record) const {
    const char* characterSet = characterSetOf(record);
    const auto bytes = reader_.bytes(storage_, record.offset, record.length);
    if (characterSet == nullptr || !bytes) return {};
    return decoded(*bytes, characterSet);
  }

  std::string language(const Record& record) const {
    if (record.platform == kMacintoshPlatform) return macintoshLanguage(record.language);
    if (record.language >= kFirstLanguageTagId) {
      const std::size_t index = record.language - kFirstLanguageTagId;
      return index < languageTags_.size() ? languageTags_[index] : std::string();
    }
    if (record.platform == kWindowsPlatform) return windowsLanguage(record.language);
    return {};
  }

 private:
  void readLanguageTags(std::size_t at) {
    const auto count = reader_.u16(at);
    for (std::size_t i = 0; count && i < *count; ++i) {
      const std::size_t tag = at + 2 + i * kLanguageTagRecordSize;
      const auto length = reader_.u16(tag);
      const auto offset = reader_.u16(tag + 2);
      if (!length || !offset) break;
      const auto bytes = reader_.bytes(storage_, *offset, *length);
      languageTags_.push_back(bytes ? lowerCase(decoded(*bytes, "UTF-16BE")) : std::string());
    }
  }

  Reader reader_;
  std::size_t storage_ = 0;
  std::vector<Record> records_;
  std::vector<std::string> languageTags_;
};

}  // namespace

platform::FontFamilyNames familyNamesInNameTable(std::span<const std::uint8_t> table) {
  const NameTable names(table);
  platform::FontFamilyNames result;
  for (const std::uint16_t nameId : kFamilyNameIds) {
    for (const Record& record : names.records()) {
      if (record.nameId != nameId) continue;
      std::string text = names.text(record);
      const bool known = std::ranges::any_of(result, [&](const auto& name) { return name.name == text; });
      if (!text.empty() && !known) result.push_back({std::move(text), names.language(record)});
    }
  }
  return result;
}

}  // namespace serifane::mac
