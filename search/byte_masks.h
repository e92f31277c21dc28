#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace serifane {

// Where a byte stands among 32 bytes, as a mask: bit i is set when at[i] == byte. The scans of
// the search keys test 32 places at once with it, on SSE2 where there is SSE2 and with the
// compiler's portable vectors elsewhere (NEON on the Mac's arm64).
inline constexpr std::size_t kMaskedBytes = 32;

// The portable way, on any processor.
inline std::uint32_t portableByteMask(const char* at, unsigned char byte) {
  using Bytes = unsigned char __attribute__((vector_size(kMaskedBytes)));
  Bytes bytes;
  std::memcpy(&bytes, at, kMaskedBytes);
  const auto equal = bytes == (Bytes{} + byte);
  // Each byte of `equal` is 0x00 or 0xFF; the multiplication gathers the top bits of the eight
  // bytes of a word into its top byte.
  static_assert(std::endian::native == std::endian::little);
  std::uint64_t words[kMaskedBytes / 8];
  std::memcpy(words, &equal, sizeof words);
  std::uint32_t mask = 0;
  for (std::size_t w = 0; w < kMaskedBytes / 8; ++w) {
    const auto bits = ((words[w] & 0x8080808080808080u) * 0x0002040810204081u) >> 56;
    mask |= static_cast<std::uint32_t>(bits) << (8 * w);
  }
  return mask;
}

inline std::uint32_t byteMask(const char* at, unsigned char byte) {
#if defined(__SSE2__)
  const auto wanted = _mm_set1_epi8(static_cast<char>(byte));
  const auto low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const auto high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, wanted))) |
         static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, wanted))) << 16;
#else
  return portableByteMask(at, byte);
#endif
}

}  // namespace serifane
