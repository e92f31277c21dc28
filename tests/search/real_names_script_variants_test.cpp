// The other script form over the real names list, held against ICU's transforms between
// traditional and simplified Chinese applied to whole names (not the search's own table): every
// name in traditional characters is found by its simplified form and by the first two characters
// of it, every name in simplified characters by its traditional form; and whatever a user types,
// the rows the other form adds only come after the rows there were without it.

#include <gtest/gtest.h>

#include <unicode/translit.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "search/family_names.h"
#include "search/item_cache.h"
#include "search/serifane_engine.h"
#include "search/text_folding.h"
#include "search/transliteration.h"
#include "search/utf8.h"
#include "tests/search/real_names.h"
#include "tests/support/test_data.h"

namespace serifane {
namespace {

class IcuScriptTransform final {
 public:
  explicit IcuScriptTransform(const char* id) {
    UErrorCode status = U_ZERO_ERROR;
    transform_.reset(icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU has no transform ") + id);
  }
  std::string operator()(const std::string& name) const {
    auto text = utf8::toUnicode(name);
    transform_->transliterate(text);
    return utf8::fromUnicode(text);
  }

 private:
  std::unique_ptr<icu::Transliterator> transform_;
};

// The first two characters from the first Han character on: what a user types of a name first.
std::string hanHead(const std::string& name) {
  const auto text = utf8::toUnicode(name);
  std::u32string head;
  for (int32_t i = 0; i < text.length() && head.size() < 2; i += U16_LENGTH(text.char32At(i))) {
    const auto c = static_cast<char32_t>(text.char32At(i));
    if (!head.empty() || isHanIdeograph(c)) head.push_back(c);
  }
  std::string out;
  for (char32_t c : head) utf8::append(out, c);
  return head.size() == 2 ? out : std::string();
}

class RealNamesScriptVariantsTest : public ::testing::Test {
 protected:
  // Checks that every name the transform changes is found by what it makes of the name, and by
  // the head of that; returns how many names it changes.
  int checkNamesAreFoundByTheirOtherForm(const IcuScriptTransform& transform) const {
    int checked = 0;
    for (const auto& name : names) {
      const auto other = transform(name);
      if (other == name) continue;
      EXPECT_TRUE(lists(SerifaneEngine::filter(list, other, {}), name)) << name << " as " << other;
      if (const auto head = hanHead(other); !head.empty()) {
        EXPECT_TRUE(lists(SerifaneEngine::filter(list, head, {}), name)) << name << " as " << head;
      }
      ++checked;
    }
    return checked;
  }

  const std::vector<std::string> names = testing::fontFamilyNames("font-families.txt");
  const IcuScriptTransform toSimplified{"Hant-Hans"};
  const IcuScriptTransform toTraditional{"Hans-Hant"};
  ItemCache cache;
  const FontList list = buildFontItems(names, cache);
};

TEST_F(RealNamesScriptVariantsTest, EveryTraditionalNameIsFoundByItsSimplifiedFormAndItsHead) {
  EXPECT_GT(checkNamesAreFoundByTheirOtherForm(toSimplified), 100);
  for (const auto& [name, head] : std::vector<std::pair<std::string, std::string>>{
           {"華康少女文字", "华康"}, {"中華民國字體", "中华"}, {"儷黑 Pro", "俪黑"}, {"蘭亭黑-繁", "兰亭"}}) {
    EXPECT_EQ(hanHead(toSimplified(name)), head);
    EXPECT_TRUE(lists(SerifaneEngine::filter(list, head, {}), name)) << name << " as " << head;
  }
}

TEST_F(RealNamesScriptVariantsTest, EverySimplifiedNameIsFoundByItsTraditionalFormAndItsHead) {
  EXPECT_GT(checkNamesAreFoundByTheirOtherForm(toTraditional), 500);
  EXPECT_TRUE(lists(SerifaneEngine::filter(list, "華康", {}), "华康少女文字W5"));
}

// What users type on the way to a family in either script: the beginnings of its compact name
// and of that name in ICU's simplified and traditional forms, and those forms whole.
std::set<std::string> typedInEitherScript(const std::vector<std::string>& names, const IcuScriptTransform& toSimplified,
                                          const IcuScriptTransform& toTraditional) {
  constexpr std::size_t kLongestBeginning = 6;
  std::set<std::string> queries;
  for (const auto& name : names) {
    for (const auto& form : {name, toSimplified(name), toTraditional(name)}) {
      const auto compact = utf8::toUnicode(compactQueryString(form));
      for (int32_t end = 0, count = 0; end < compact.length() && count < static_cast<int32_t>(kLongestBeginning); ++count) {
        end += U16_LENGTH(compact.char32At(end));
        queries.insert(utf8::fromUnicode(compact.tempSubString(0, end)));
      }
      queries.insert(form);
    }
  }
  return queries;
}

TEST_F(RealNamesScriptVariantsTest, TheOtherFormOnlyAddsRowsAfterTheRowsThereWereWithoutIt) {
  const auto otherNames = realOtherNames();
  const auto queries = typedInEitherScript(names, toSimplified, toTraditional);
  const std::vector<std::string> recent{"華康儷中黑", "思源宋体", "文泉驿正黑", "PingFang SC", "黑體-簡"};
  std::size_t gained = 0, rows = 0;
  for (const bool withNames : {false, true}) {
    const FamilyNames none;
    const auto& familyNames = withNames ? otherNames : none;
    const auto asWritten = buildFontItems(names, cache, familyNames, ScriptForms::kAsWritten);
    const auto either = buildFontItems(names, cache, familyNames);
    for (const auto& query : queries) {
      const auto before = SerifaneEngine::filter(asWritten, query, recent);
      const auto after = SerifaneEngine::filter(either, query, recent);
      ASSERT_GE(after.size(), before.size()) << query;
      for (std::size_t row = 0; row < before.size(); ++row) {
        ASSERT_EQ(after[row].name(), before[row].name()) << query << " row " << row;
        ASSERT_EQ(after.foundByName(row), before.foundByName(row)) << query << " row " << row;
      }
      gained += after.size() > before.size() ? 1 : 0;
      rows += after.size() - before.size();
    }
  }
  std::cout << queries.size() << " queries, without and with other names; " << gained << " times they gained " << rows
            << " rows in the other script form\n";
  EXPECT_GT(queries.size(), 10000u);
  EXPECT_GT(gained, 2000u);
}

}  // namespace
}  // namespace serifane
