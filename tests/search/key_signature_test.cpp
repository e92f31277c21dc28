// Signatures never turn away keys that hold a needle, and decide one letter or digit exactly:
// over the keys of every real family name and every piece of them.

#include "search/key_signature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search/item_cache.h"
#include "tests/support/test_data.h"

namespace serifane {
namespace {

std::string endedKeysOf(const FontItem& item) {
  std::string keys;
  for (const auto key : {item.compactName(), item.pinyin(), item.wordInitials(), item.camelInitials()}) {
    keys.append(key);
    keys.push_back(kKeyEnd);
  }
  keys.append(item.endedOtherReadingKeys());
  return keys;
}

TEST(KeySignatureTest, KeysMayHoldEveryPieceOfThemselves) {
  ItemCache cache;
  const auto items = buildFontItems(testing::fontFamilyNames("font-families.txt"), cache);
  std::size_t pieces = 0;
  for (const auto& item : items) {
    const auto keys = endedKeysOf(item);
    const auto signature = KeySignature::of(keys);
    std::size_t keyStart = 0;
    for (std::size_t end = keys.find(kKeyEnd); end != std::string::npos; end = keys.find(kKeyEnd, keyStart)) {
      for (std::size_t from = keyStart; from < end; ++from) {
        for (std::size_t length = 1; length <= 6 && from + length <= end; ++length) {
          const auto piece = keys.substr(from, length);
          ASSERT_TRUE(signature.mayHold(KeySignature::of(piece))) << item.name() << " / " << piece;
          ++pieces;
        }
      }
      keyStart = end + 1;
    }
  }
  EXPECT_GT(pieces, 100000u);
}

TEST(KeySignatureTest, OneLetterOrDigitIsDecidedExactly) {
  const std::string keys = std::string("songti") + kKeyEnd + "st" + kKeyEnd + "宋体7" + kKeyEnd;
  const auto signature = KeySignature::of(keys);
  for (char c = 'a'; c <= 'z'; ++c) {
    const std::string needle(1, c);
    ASSERT_TRUE(KeySignature::decides(needle));
    EXPECT_EQ(signature.mayHold(KeySignature::of(needle)), keys.find(c) != std::string::npos) << needle;
  }
  for (char c = '0'; c <= '9'; ++c) {
    EXPECT_EQ(signature.mayHold(KeySignature::of(std::string(1, c))), c == '7') << c;
  }
  EXPECT_FALSE(KeySignature::decides("so"));
  EXPECT_FALSE(KeySignature::decides("_"));
  EXPECT_FALSE(KeySignature::decides("\xE5"));
}

TEST(KeySignatureTest, PairsAcrossTwoKeysAreNotThere) {
  // "ab" and "cd" in separate keys: the pair "bc" only stands across the key end.
  const auto signature = KeySignature::of(std::string("ab") + kKeyEnd + "cd" + kKeyEnd);
  EXPECT_TRUE(signature.mayHold(KeySignature::of("ab")));
  EXPECT_TRUE(signature.mayHold(KeySignature::of("cd")));
  // Some pair of letters of the four is turned away: the pairs say more than the letters.
  bool someTurnedAway = false;
  for (const char* needle : {"bc", "ba", "dc", "ac", "bd", "ca", "db"}) {
    someTurnedAway = someTurnedAway || !signature.mayHold(KeySignature::of(needle));
  }
  EXPECT_TRUE(someTurnedAway);
}

}  // namespace
}  // namespace serifane
