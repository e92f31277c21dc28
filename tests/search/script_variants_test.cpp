// Families found in either script form: the fold of characters across scripts, the key it gives
// a name, and the rows it adds.

#include "search/script_variants.h"

#include <gtest/gtest.h>

#include <unicode/translit.h>
#include <unicode/uscript.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "search/family_names.h"
#include "search/item_cache.h"
#include "search/serifane_engine.h"
#include "search/utf8.h"
#include "tests/search/shown_rows.h"

namespace serifane {
namespace {

using Names = std::vector<std::string>;

std::string utf8Of(char32_t c) {
  std::string text;
  utf8::append(text, c);
  return text;
}

struct FoldCase {
  const char* description;
  char32_t character;
  char32_t folded;
  friend void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.description; }
};

class ScriptFoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(ScriptFoldTest, FoldsTheCharacterToItsSimplifiedForm) {
  EXPECT_EQ(utf8Of(scriptFolded(GetParam().character)), utf8Of(GetParam().folded)) << GetParam().description;
}

INSTANTIATE_TEST_SUITE_P(
    Characters, ScriptFoldTest,
    ::testing::Values(FoldCase{"a traditional character", U'華', U'华'}, FoldCase{"its simplified form stays", U'华', U'华'},
                      FoldCase{"體 of the traditional names", U'體', U'体'},
                      FoldCase{"書 of Japanese names too", U'書', U'书'},
                      FoldCase{"the Hong Kong form 啓, which Unihan pairs with nothing", U'啓', U'启'},
                      FoldCase{"the Taiwanese form 啟", U'啟', U'启'},
                      FoldCase{"塚, which only ICU pairs with 冢", U'塚', U'冢'},
                      FoldCase{"two traditional characters of one simplified one", U'幹', U'干'},
                      FoldCase{"and the other", U'乾', U'干'},
                      FoldCase{"a simplified character Hans-Hant turns into another traditional one", U'馀', U'余'},
                      FoldCase{"濛, which only Unihan pairs with 蒙", U'濛', U'蒙'},
                      FoldCase{"kana stays", U'ゴ', U'ゴ'}, FoldCase{"Latin stays", U'a', U'a'},
                      FoldCase{"Hangul stays", U'고', U'고'}));

// A Han character ICU's transform turns into one other Han character alone; nothing otherwise.
std::optional<char32_t> transformedAlone(const icu::Transliterator& transform, char32_t c) {
  icu::UnicodeString text(static_cast<UChar32>(c));
  transform.transliterate(text);
  if (text.countChar32() != 1 || text.char32At(0) == static_cast<UChar32>(c)) return std::nullopt;
  return static_cast<char32_t>(text.char32At(0));
}

std::unique_ptr<icu::Transliterator> icuTransform(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> transform(icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
  EXPECT_TRUE(U_SUCCESS(status)) << id;
  return transform;
}

TEST(ScriptFoldTest, EveryHanCharacterFoldsAsWhatIcuTurnsItIntoAndFoldingAgainChangesNothing) {
  const auto toSimplified = icuTransform("Hant-Hans");
  const auto toTraditional = icuTransform("Hans-Hant");
  ASSERT_TRUE(toSimplified && toTraditional);
  int paired = 0;
  for (char32_t c = 0x3400; c <= 0x3134F; ++c) {
    UErrorCode status = U_ZERO_ERROR;
    if (uscript_getScript(static_cast<UChar32>(c), &status) != USCRIPT_HAN) continue;
    const auto folded = scriptFolded(c);
    ASSERT_EQ(scriptFolded(folded), folded) << utf8Of(c);
    for (const auto* transform : {toSimplified.get(), toTraditional.get()}) {
      const auto other = transformedAlone(*transform, c);
      // Compatibility ideographs are never met: names and queries are NFC.
      if (!other || (*other >= 0xF900 && *other <= 0xFAFF)) continue;
      ASSERT_EQ(utf8Of(scriptFolded(*other)), utf8Of(folded)) << utf8Of(c) << " and " << utf8Of(*other);
      ++paired;
    }
  }
  EXPECT_GT(paired, 5000);
}

struct VariantKeyCase {
  const char* description;
  std::string name;
  std::string key;
  friend void PrintTo(const VariantKeyCase& c, std::ostream* os) { *os << c.description; }
};

class ScriptVariantKeyTest : public ::testing::TestWithParam<VariantKeyCase> {};

TEST_P(ScriptVariantKeyTest, IsTheCompactNameFoldedWhereThatDiffers) {
  EXPECT_EQ(FontItem(GetParam().name).scriptVariantKey(), GetParam().key) << GetParam().description;
}

INSTANTIATE_TEST_SUITE_P(
    Names, ScriptVariantKeyTest,
    ::testing::Values(VariantKeyCase{"a traditional name", "華康儷中黑", "华康俪中黑"},
                      VariantKeyCase{"a Japanese name with a character Unihan maps", "游教科書体", "游教科书体"},
                      VariantKeyCase{"Latin letters, full-width or not, and separators as in the compact name",
                                     "蘭亭黑-繁 ＰＲＯ", "兰亭黑繁pro"},
                      VariantKeyCase{"a simplified name has none: its compact name is the key", "华康少女文字W5", ""},
                      VariantKeyCase{"nor has a Latin name", "PingFang SC", ""},
                      VariantKeyCase{"nor a Japanese name of characters the same in both", "ヒラギノ角ゴ ProN", ""},
                      VariantKeyCase{"an invalid name is folded as repaired", "華\xff", "华\xef\xbf\xbd"}));

TEST(ScriptVariantKeyTest, TextsThatFoldToThemselvesGiveNothing) {
  EXPECT_EQ(scriptFoldedIfDifferent("pingfangsc"), std::nullopt);
  EXPECT_EQ(scriptFoldedIfDifferent("华康少女文字w5"), std::nullopt);
  EXPECT_EQ(scriptFoldedIfDifferent(""), std::nullopt);
  EXPECT_EQ(scriptFoldedIfDifferent("w5華康"), "w5华康");
}

struct RowsCase {
  const char* description;
  Names items;
  std::vector<std::pair<std::string, std::string>> otherNames;
  std::string query;
  Names recent;
  Names expected;
  friend void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.description; }
};

class ScriptFormRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(ScriptFormRowsTest, FindFamiliesInTheOtherFormInTheLastTierNamingNothing) {
  const auto& c = GetParam();
  FamilyNames otherNames;
  for (const auto& [family, name] : c.otherNames) otherNames.add(family, name);
  ItemCache cache;
  const auto list = buildFontItems(c.items, cache, otherNames);
  EXPECT_EQ(rowsOf(SerifaneEngine::filter(list, c.query, c.recent)), c.expected) << c.description;
}

const Names kHuakang{"华康少女文字W5", "華康少女文字", "華康儷中黑", "华文黑体"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFormRowsTest,
    ::testing::Values(
        RowsCase{"simplified characters find the traditional names after the simplified ones", kHuakang, {}, "华康", {},
                 {"华康少女文字W5", "華康儷中黑", "華康少女文字"}},
        RowsCase{"traditional characters find the simplified names after the traditional ones", kHuakang, {}, "華康",
                 {}, {"華康儷中黑", "華康少女文字", "华康少女文字W5"}},
        RowsCase{"a query mixing both scripts finds the family in either", {"华康俪中黑", "華康儷中黑"}, {}, "华康儷",
                 {}, {"华康俪中黑", "華康儷中黑"}},
        RowsCase{"a family its own name finds keeps its place, though the other form holds the query too",
                 {"华康黑体W5", "華康黑體"}, {}, "華康黑體", {}, {"華康黑體", "华康黑体W5"}},
        RowsCase{"among themselves they go by recent position, then name", kHuakang, {}, "华康", {"華康少女文字"},
                 {"华康少女文字W5", "華康少女文字", "華康儷中黑"}},
        RowsCase{"a recent family found only in the other form stays in the last tier", kHuakang, {}, "华康少女",
                 {"華康少女文字"}, {"华康少女文字W5", "華康少女文字"}},
        RowsCase{"a Japanese name is found by the simplified form of its characters", {"游教科書体", "教科书宋"}, {},
                 "教科书", {}, {"教科书宋", "游教科書体"}},
        RowsCase{"rows of the other form come after those of other names", {"文泉驿正黑", "文泉驿微米黑"},
                 {{"文泉驿正黑", "文泉驛正黑"}}, "文泉驛", {}, {"文泉驿正黑 <- 文泉驛正黑", "文泉驿微米黑"}},
        RowsCase{"two tokens, one held only in the other form", kHuakang, {}, "華康 w5", {}, {"华康少女文字W5"}},
        RowsCase{"two tokens, one in another name and one in the other form: the row names the other name",
                 {"文泉驿正黑", "Arial"}, {{"文泉驿正黑", "WenQuanYi Zen Hei"}}, "zen 文泉驛", {},
                 {"文泉驿正黑 <- WenQuanYi Zen Hei"}},
        RowsCase{"Latin letters find nothing more", kHuakang, {}, "w5", {}, {"华康少女文字W5"}},
        RowsCase{"the empty query lists every family once", kHuakang, {}, "", {"華康儷中黑"},
                 {"華康儷中黑", "华康少女文字W5", "华文黑体", "華康少女文字"}}));

TEST(ScriptFormRowsTest, AListAsWrittenFindsNothingInTheOtherForm) {
  ItemCache cache;
  const auto list = buildFontItems(kHuakang, cache, {}, ScriptForms::kAsWritten);
  EXPECT_EQ(rowsOf(SerifaneEngine::filter(list, "华康", {})), Names{"华康少女文字W5"});
  EXPECT_EQ(rowsOf(SerifaneEngine::filter(list, "華康", {})), (Names{"華康儷中黑", "華康少女文字"}));
}

}  // namespace
}  // namespace serifane
