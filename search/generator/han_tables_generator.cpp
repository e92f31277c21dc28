// Writes the source of the tables declared in search/han_tables.h:
//
//   han_tables_generator UNIHAN_READINGS_TXT UNIHAN_VARIANTS_TXT OUTPUT_CPP
//
// The syllables come from the ICU this program is linked with, which is the one the search core
// links; the readings from Unihan's kXHC1983 field, less the rare readings listed below; the
// script variants from Unihan's kSimplifiedVariant and kTraditionalVariant fields and from
// ICU's transforms between traditional and simplified Chinese (see generator/script_folds.h).

#include <unicode/translit.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "search/generator/script_folds.h"
#include "search/generator/unihan_readings.h"
#include "search/generator/unihan_variants.h"
#include "search/han_tables.h"
#include "search/icu_stamp.h"
#include "search/transliteration.h"
#include "search/utf8.h"

namespace {

using serifane::generator::CommonReadings;
using namespace serifane::han_tables;

// Readings that the dictionary gives but that only occur in rare words, and that would find font
// names by a reading they never have: "po" would find every 繁体 name, "jie" every 楷体 one.
const std::map<char32_t, std::set<std::string>> kRareReadings{
    {U'繁', {"po"}},    // a surname
    {U'楷', {"jie"}},   // the pistachio tree
    {U'思', {"sai"}},   // 于思, bearded
    {U'叶', {"xie"}},   // 叶韵, to rhyme
    {U'综', {"zeng"}},  // a part of the loom
    {U'蘋', {"pin"}},   // an aquatic fern
    {U'丁', {"zheng"}}, // 丁丁, the sound of chopping
    {U'广', {"an"}},    // a hut, in old texts
    {U'齐', {"ji"}},    // a dose, in old texts
    {U'石', {"dan"}},   // an old measure of grain
    {U'趣', {"cu"}},    // to hurry, in old texts
    {U'胖', {"pan"}},   // 心广体胖 only
    {U'家', {"jie"}},   // a dialect suffix
    {U'读', {"dou"}},   // 句读, classical punctuation
    {U'洒', {"xi"}},    // to wash, in old texts
    {U'陶', {"yao"}},   // 皋陶, a legendary name
    {U'数', {"shuo"}},  // 数见不鲜 only
    {U'术', {"zhu"}},   // a medicinal herb
    {U'区', {"ou"}},    // a surname
    {U'伯', {"bai"}},   // 大伯子 only
    {U'南', {"na"}},    // 南无, in Buddhist texts
    {U'榜', {"peng"}},  // to row, in old texts
    {U'见', {"xian"}},  // to appear, in old texts
};

// The transform to Latin without stripping its marks, to see which syllables ICU writes with ü.
std::unique_ptr<icu::Transliterator> latinWithMarks() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> transform(icu::Transliterator::createInstance("Any-Latin", UTRANS_FORWARD, status));
  return U_SUCCESS(status) ? std::move(transform) : nullptr;
}

class SyllableList final {
 public:
  std::uint16_t indexOf(const std::string& syllable) {
    const auto [found, added] = indices_.emplace(syllable, static_cast<std::uint16_t>(syllables_.size()));
    if (added) syllables_.push_back(syllable);
    return found->second;
  }
  const std::vector<std::string>& syllables() const { return syllables_; }

 private:
  std::map<std::string, std::uint16_t> indices_;
  std::vector<std::string> syllables_;
};

struct Tables {
  SyllableList syllables;
  std::vector<std::uint16_t> ideographSyllables;
  // Each character's readings, as syllable indices.
  std::map<char32_t, std::vector<std::uint16_t>> readings;
  // The character each character folds to across scripts.
  std::map<char32_t, char32_t> scriptFolds;
};

std::string utf8Of(char32_t c) {
  std::string text;
  serifane::utf8::append(text, c);
  return text;
}

bool build(const CommonReadings& common, const std::vector<serifane::generator::VariantPair>& variants, Tables& tables,
           std::string& error) {
  const auto transform = latinWithMarks();
  if (!transform) {
    error = "ICU has no transform to Latin";
    return false;
  }
  // 1. ICU's syllable of each ideograph of the block; the ü of its readings, written v.
  std::map<char32_t, std::set<std::string>> readings;
  for (char32_t c = kFirstIdeograph; c <= kLastIdeograph; ++c) {
    if (!serifane::isHanIdeograph(c)) {
      tables.ideographSyllables.push_back(kNoSyllable);
      continue;
    }
    tables.ideographSyllables.push_back(tables.syllables.indexOf(serifane::transliterationBase(utf8Of(c))));
    icu::UnicodeString marked(static_cast<UChar32>(c));
    transform->transliterate(marked);
    std::string withMarks;
    marked.toUTF8String(withMarks);
    const auto typed = serifane::generator::typedSpelling(withMarks);
    const bool pinyin = !typed.empty() && typed.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
    if (pinyin && typed.find('v') != std::string::npos) readings[c].insert(typed);
  }

  // 2. Unihan's common readings, less the rare ones; kept for characters with several.
  for (const auto& [c, spellings] : common) {
    const auto rare = kRareReadings.find(c);
    for (const auto& spelling : spellings) {
      if (rare == kRareReadings.end() || !rare->second.contains(spelling)) readings[c].insert(spelling);
    }
  }
  for (const auto& [c, spellings] : readings) {
    const auto icu = serifane::transliterationBase(utf8Of(c));
    std::set<std::string> all = spellings;
    all.insert(icu);
    if (all.size() < 2) continue;
    for (const auto& spelling : spellings) tables.readings[c].push_back(tables.syllables.indexOf(spelling));
    if (c >= kFirstIdeograph && c <= kLastIdeograph) tables.ideographSyllables[c - kFirstIdeograph] |= kHasReadings;
  }
  if (tables.syllables.syllables().size() >= kNoSyllable) {
    error = "too many syllables";
    return false;
  }

  // 3. The script variants.
  const auto icuPairs = serifane::generator::icuVariantPairs();
  if (!icuPairs) {
    error = "ICU has no transforms between traditional and simplified Chinese";
    return false;
  }
  tables.scriptFolds = serifane::generator::scriptFolds(variants, *icuPairs);
  for (const auto& [c, folded] : tables.scriptFolds) {
    if (c >= kFirstIdeograph && c <= kLastIdeograph) tables.ideographSyllables[c - kFirstIdeograph] |= kHasScriptVariant;
  }
  return true;
}

// A C++ string literal of the text, in pieces of about 100 bytes; octal escapes so that no
// escape runs into the next character.
std::string literal(const std::string& text) {
  std::ostringstream out;
  out << '"';
  std::size_t written = 0;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
      out << c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      out << escape;
    }
    if (++written % 100 == 0) out << "\"\n    \"";
  }
  out << '"';
  return out.str();
}

template <typename Numbers>
void writeNumbers(std::ostream& out, const Numbers& numbers) {
  std::size_t column = 0;
  for (const auto number : numbers) out << (column++ % 16 == 0 ? "\n    " : " ") << number << ',';
  out << '\n';
}

void write(std::ostream& out, const Tables& tables, const serifane::IcuStamp& stamp) {
  const auto& syllables = tables.syllables.syllables();
  std::string text;
  std::vector<std::size_t> starts;
  for (const auto& syllable : syllables) {
    starts.push_back(text.size());
    text += syllable;
  }
  starts.push_back(text.size());
  std::vector<std::uint16_t> readingSyllables;
  out << "// Generated by han_tables_generator when the program was built. Do not edit.\n"
         "#include \"search/han_tables.h\"\n\n"
         "namespace serifane::han_tables {\n\n"
      << "const char kIcuVersion[] = " << literal(stamp.version) << ";\n"
      << "const std::uint64_t kIcuRulesHash = " << stamp.rulesHash << "ull;\n\n"
      << "const char kSyllableText[] =\n    " << literal(text) << ";\n"
      << "const std::size_t kSyllableCount = " << syllables.size() << ";\n"
      << "const std::uint16_t kSyllableStarts[] = {";
  writeNumbers(out, starts);
  out << "};\n\nconst std::uint16_t kIdeographSyllables[kLastIdeograph - kFirstIdeograph + 1] = {";
  writeNumbers(out, tables.ideographSyllables);
  out << "};\n\nconst Readings kReadings[] = {\n";
  for (const auto& [c, indices] : tables.readings) {
    out << "    {" << static_cast<std::uint32_t>(c) << ", " << readingSyllables.size() << ", " << indices.size() << "},\n";
    readingSyllables.insert(readingSyllables.end(), indices.begin(), indices.end());
  }
  out << "};\nconst std::size_t kReadingsCount = " << tables.readings.size() << ";\n"
      << "const std::uint16_t kReadingSyllables[] = {";
  writeNumbers(out, readingSyllables);
  out << "};\n\nconst ScriptVariant kScriptVariants[] = {";
  std::size_t column = 0;
  for (const auto& [c, folded] : tables.scriptFolds) {
    out << (column++ % 8 == 0 ? "\n    " : " ") << '{' << static_cast<std::uint32_t>(c) << ", "
        << static_cast<std::uint32_t>(folded) << "},";
  }
  out << "\n};\nconst std::size_t kScriptVariantsCount = " << tables.scriptFolds.size() << ";\n"
      << "\n}  // namespace serifane::han_tables\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: han_tables_generator UNIHAN_READINGS_TXT UNIHAN_VARIANTS_TXT OUTPUT_CPP\n";
    return 2;
  }
  const auto fail = [](const std::string& message) {
    std::cerr << "han_tables_generator: " << message << "\n";
    return 1;
  };
  const auto stamp = serifane::runningIcuStamp();
  if (!stamp) return fail("cannot read the rules of ICU's transform of Han to Latin");
  std::ifstream unihan(argv[1]);
  if (!unihan) return fail(std::string("cannot read ") + argv[1]);
  CommonReadings common;
  std::string error;
  if (!serifane::generator::readCommonReadings(unihan, common, error)) return fail(std::string(argv[1]) + ": " + error);
  if (common.empty()) return fail(std::string(argv[1]) + " holds no kXHC1983 readings");
  std::ifstream unihanVariants(argv[2]);
  if (!unihanVariants) return fail(std::string("cannot read ") + argv[2]);
  std::vector<serifane::generator::VariantPair> variants;
  if (!serifane::generator::readVariantPairs(unihanVariants, variants, error)) return fail(std::string(argv[2]) + ": " + error);
  if (variants.empty()) return fail(std::string(argv[2]) + " holds no kSimplifiedVariant or kTraditionalVariant pairs");
  Tables tables;
  if (!build(common, variants, tables, error)) return fail(error);
  std::ofstream out(argv[3], std::ios::binary);
  write(out, tables, *stamp);
  out.close();
  if (!out) return fail(std::string("cannot write ") + argv[3]);
  return 0;
}
