// The scans of the search keys against a plain search of each run, over a small alphabet where
// every needle is tried: common bytes take the signature scan, rare ones the rarest-byte scan.

#include "search/key_runs.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search/byte_masks.h"
#include "search/font_index.h"

namespace serifane {
namespace {

// Runs of one to three keys over "ab" and a byte of UTF-8 that shares its signature bit, with a rare
// "z" now and then and some empty runs, long enough for many 32-byte blocks, with keys across block
// edges.
KeyRuns smallAlphabetRuns(std::vector<std::vector<std::string>>& runs) {
  std::mt19937 random(20);
  KeyRuns keyRuns;
  for (int r = 0; r < 400; ++r) {
    auto& keys = runs.emplace_back();
    keyRuns.startRun();
    const int count = r % 17 == 0 ? 0 : 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < count; ++k) {
      std::string key;
      const int length = 1 + static_cast<int>(random() % 12);
      for (int i = 0; i < length; ++i) key.push_back(random() % 97 == 0 ? 'z' : "ab\xE5"[random() % 3]);
      keyRuns.addKey(key);
      keys.push_back(key);
    }
  }
  keyRuns.finish();
  return keyRuns;
}

// Every needle of one to five bytes over those bytes and "y", which no run holds.
std::vector<std::string> everyNeedle() {
  std::vector<std::string> needles{""};
  std::vector<std::string> all;
  for (int length = 1; length <= 5; ++length) {
    std::vector<std::string> longer;
    for (const auto& needle : needles) {
      for (char c : std::string("abzy\xE5")) longer.push_back(needle + c);
    }
    needles = longer;
    all.insert(all.end(), needles.begin(), needles.end());
  }
  return all;
}

TEST(KeyRunsTest, ScansFindExactlyTheRunsAPlainSearchFinds) {
  std::vector<std::vector<std::string>> runs;
  const auto keyRuns = smallAlphabetRuns(runs);
  for (const auto& needle : everyNeedle()) {
    std::vector<std::size_t> expected, expectedEven;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      bool holds = false;
      for (const auto& key : runs[r]) holds = holds || key.find(needle) != std::string::npos;
      if (holds) expected.push_back(r);
      if (holds && r % 2 == 0) expectedEven.push_back(r);
      ASSERT_EQ(keyRuns.runContains(r, needle), holds) << needle << " in run " << r;
    }
    std::vector<std::size_t> found, foundEven;
    keyRuns.forEachRunContaining(needle, [&](std::size_t r) { found.push_back(r); });
    keyRuns.forEachRunContaining(
        needle, [&](std::size_t r) { foundEven.push_back(r); }, [](std::size_t r) { return r % 2 == 0; });
    EXPECT_EQ(found, expected) << needle;
    EXPECT_EQ(foundEven, expectedEven) << needle;
    // The rarity counts the runs that hold one letter, never grows as the needle grows, and is
    // nothing for a needle no run holds a byte of.
    const double rarity = keyRuns.rarity(needle);
    if (KeySignature::decides(needle)) {
      EXPECT_DOUBLE_EQ(rarity, static_cast<double>(expected.size())) << needle;
    }
    if (needle.size() > 1) {
      EXPECT_LE(rarity, keyRuns.rarity(needle.substr(0, needle.size() - 1)) * (1 + 1e-12)) << needle;
    }
    if (needle.find('y') != std::string::npos) {
      EXPECT_EQ(rarity, 0) << needle;
    }
  }
}

TEST(KeyRunsTest, AKeyEndingTheBufferIsFound) {
  KeyRuns keyRuns;
  keyRuns.startRun();
  keyRuns.addKey("abc");
  keyRuns.startRun();
  keyRuns.addKey("xyz");
  keyRuns.finish();
  std::vector<std::size_t> found;
  for (const char* needle : {"xyz", "z", "yz", "abc", "c"}) {
    found.clear();
    keyRuns.forEachRunContaining(needle, [&](std::size_t r) { found.push_back(r); });
    EXPECT_EQ(found.size(), 1u) << needle;
  }
  found.clear();
  keyRuns.forEachRunContaining("zz", [&](std::size_t r) { found.push_back(r); });
  EXPECT_TRUE(found.empty());
}

TEST(KeyRunsTest, RunsWithNothingInThemLeaveTheChoiceOfTheTokenToScanToTheOthers) {
  // Without other readings or names their runs are empty: the rarest token of "sans q" is still
  // the one the fewest items hold.
  std::vector<FontItem> items;
  for (const char* name : {"Sans A", "Sans B", "Sans Q", "Serif Sans"}) items.emplace_back(name);
  const FontIndex index(items);
  ASSERT_FALSE(index.hasOtherReadings());
  ASSERT_FALSE(index.hasOtherNames());
  EXPECT_DOUBLE_EQ(index.rarity("q"), 1);
  EXPECT_LT(index.rarity("q"), index.rarity("sans"));
}

TEST(ByteMasksTest, ThePortableMaskIsTheMaskOfThisProcessor) {
  std::string bytes(64, 'a');
  for (std::size_t i = 0; i < bytes.size(); i += 3) bytes[i] = '\xFF';
  for (std::size_t i = 1; i < bytes.size(); i += 7) bytes[i] = 'b';
  for (std::size_t offset = 0; offset + kMaskedBytes <= bytes.size(); ++offset) {
    for (const unsigned char byte : {0x61, 0x62, 0xFF, 0x63}) {
      std::uint32_t expected = 0;
      for (std::size_t i = 0; i < kMaskedBytes; ++i) {
        if (static_cast<unsigned char>(bytes[offset + i]) == byte) expected |= std::uint32_t{1} << i;
      }
      EXPECT_EQ(byteMask(bytes.data() + offset, byte), expected) << offset;
      EXPECT_EQ(portableByteMask(bytes.data() + offset, byte), expected) << offset;
    }
  }
}

}  // namespace
}  // namespace serifane
