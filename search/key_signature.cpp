#include "search/key_signature.h"

#include "search/font_item.h"

namespace serifane {

namespace {

// 26 letters, then 10 digits, then 28 bits each shared by the other bytes of one remainder.
constexpr unsigned kDigitBits = 26;
constexpr unsigned kSharedBits = 36;
constexpr unsigned kSharedClasses = 64 - kSharedBits;

unsigned byteBit(unsigned char byte) {
  if (byte >= 'a' && byte <= 'z') return byte - 'a';
  if (byte >= '0' && byte <= '9') return kDigitBits + (byte - '0');
  return kSharedBits + byte % kSharedClasses;
}

// One of 128 classes of two bytes: the product spreads the pairs of letters pinyin is made of.
unsigned pairBit(unsigned char first, unsigned char second) {
  return ((first * 0x9E37u + second) * 0x2F1Du >> 9) & 127u;
}

}  // namespace

KeySignature KeySignature::of(std::string_view keys) {
  KeySignature signature;
  constexpr auto kEnd = static_cast<unsigned char>(kKeyEnd);
  unsigned char previous = kEnd;
  for (const unsigned char byte : keys) {
    if (byte != kEnd) {
      signature.bytes |= std::uint64_t{1} << byteBit(byte);
      if (previous != kEnd) {
        const unsigned pair = pairBit(previous, byte);
        signature.pairs[pair / 64] |= std::uint64_t{1} << (pair % 64);
      }
    }
    previous = byte;
  }
  return signature;
}

}  // namespace serifane
