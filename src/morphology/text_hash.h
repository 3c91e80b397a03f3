// A fast hash of a short text under a number (a table, a model), for the
// open-addressing tables of the analysis: eight bytes at a time.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vesk {

inline uint64_t HashText(uint64_t number, std::string_view text) {
  uint64_t h = (number + 1) * 0x9E3779B97F4A7C15ull ^ text.size();
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    h = (h ^ word) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  uint64_t rest = 0;
  for (size_t k = 0; i + k < text.size(); ++k)
    rest |= static_cast<uint64_t>(static_cast<unsigned char>(text[i + k])) << (8 * k);
  h = (h ^ rest) * 0xc4ceb9fe1a85ec53ull;
  return h ^ h >> 29;
}

// Bit n of a mask of text lengths: n < 63, bit 63 for all longer ones.
inline uint64_t LengthBit(size_t size) { return uint64_t{1} << (size < 63 ? size : 63); }

}  // namespace vesk
