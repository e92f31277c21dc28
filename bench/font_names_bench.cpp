// The fonts' names: what the application reads off the main thread at launch and when fonts
// change, per font.
//
//   BM_ReadInstalledFontNames: fontconfig's family names of every installed font.
//   BM_FamilyNamesOfInstalledFonts: those names turned into every family's other names.
//   BM_FamilyNamesOf3kFonts: the same over 3,000 families of font-families.txt, each font naming
//   its family in three languages and in four styles, as Chinese fonts do.
//   BM_FamilyNamesInNameTable: one font's naming table read, as the Mac reads each font's.
//
// Counters: the fonts read, and fonts per second (items_per_second; a million over it is the
// microseconds a font costs).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/system_family_names.h"
#include "platform/linux/fontconfig_font_names.h"
#include "platform/mac/name_table.h"
#include "simhost/default_host.h"
#include "tests/platform/mac/name_table_bytes.h"

namespace {

using namespace serifane;

void perFont(benchmark::State& state, std::size_t fonts) {
  state.counters["fonts"] = static_cast<double>(fonts);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fonts));
}

void BM_ReadInstalledFontNames(benchmark::State& state) {
  linuxos::FontconfigFontNames names;
  std::size_t fonts = 0;
  for (auto _ : state) fonts = names.fontFamilyNames().size();
  perFont(state, fonts);
}

void BM_FamilyNamesOfInstalledFonts(benchmark::State& state) {
  const auto fonts = linuxos::FontconfigFontNames().fontFamilyNames();
  for (auto _ : state) benchmark::DoNotOptimize(familyNamesOf(fonts));
  perFont(state, fonts.size());
}

void BM_FamilyNamesOf3kFonts(benchmark::State& state) {
  const auto families = sim::readFamilyList(SERIFANE_DATA_DIR "/font-families.txt").value_or(std::vector<std::string>{});
  std::vector<platform::FontFamilyNames> fonts;
  for (const auto& family : families) {
    const platform::FontFamilyNames font{
        {family, "zh-cn"}, {family + " Pro", "en"}, {family + " 繁", "zh-tw"}};
    for (int style = 0; style < 4; ++style) fonts.push_back(font);
  }
  for (auto _ : state) benchmark::DoNotOptimize(familyNamesOf(fonts));
  perFont(state, fonts.size());
}

void BM_FamilyNamesInNameTable(benchmark::State& state) {
  using namespace mac::testing;
  // A Chinese font's table: its family and typographic family in English and both Chinese
  // scripts, on the Macintosh and Windows platforms, among its other names.
  std::vector<NameRecord> records;
  for (const int id : {1, 2, 3, 4, 5, 6, 16, 17}) {
    const auto nameId = static_cast<std::uint16_t>(id);
    records.push_back({1, 0, 0, nameId, bytesOf("Hiragino Sans GB W3")});
    records.push_back(windowsName(nameId, 0x0409, u"Hiragino Sans GB W3"));
    records.push_back(windowsName(nameId, 0x0804, u"冬青黑体简体中文 W3"));
    records.push_back(windowsName(nameId, 0x0404, u"冬青黑體簡體中文 W3"));
  }
  const auto table = nameTable(records);
  for (auto _ : state) benchmark::DoNotOptimize(mac::familyNamesInNameTable(table));
  perFont(state, 1);
}

BENCHMARK(BM_ReadInstalledFontNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FamilyNamesOfInstalledFonts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FamilyNamesOf3kFonts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FamilyNamesInNameTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
