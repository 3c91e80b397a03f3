#include "morphology/content_hash.h"

#include <bit>
#include <cstring>

namespace vesk {

namespace {

constexpr uint64_t kP1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kP2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kP3 = 0x165667B19E3779F9ull;
constexpr uint64_t kSecret[8] = {0xBE4BA423396CFEB8ull, 0x1CAD21F72C81017Cull, 0xDB979083E96DD4DEull,
                                 0x1F67B3B7A4A44072ull, 0x78E5C0CC4EE679CBull, 0x2172FFCC7DD05A82ull,
                                 0x8E2443F7744608B8ull, 0x4C263A81E69035E0ull};

uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

uint64_t Word(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

uint64_t Mix(uint64_t h, uint64_t word) { return Rotl(h ^ (Rotl(word * kP2, 31) * kP1), 27) * kP1 + kP3; }

}  // namespace

// Eight lanes over 64-byte stripes, each word multiplied as two halves
// into its lane and added whole to the next one (the lanes are independent,
// so the loop runs at the speed of memory); the lanes are scrambled every
// 1 KB, and at the end they, the rest and the length are folded together.
uint64_t ContentHash(std::string_view bytes) {
  const char* p = bytes.data();
  size_t n = bytes.size();
  uint64_t acc[8] = {kP3, kP1, kP2, kP1 + kP2, kP3 ^ kP1, kP2 ^ kP3, kP1 * 3, kP2 * 5};
  for (size_t stripe = 1; n >= 64; p += 64, n -= 64, ++stripe) {
    for (int l = 0; l < 8; ++l) {
      const uint64_t w = Word(p + 8 * l);
      const uint64_t k = w ^ kSecret[l];
      acc[l ^ 1] += w;
      acc[l] += (k & 0xFFFFFFFFu) * (k >> 32);
    }
    if (stripe % 16 == 0)
      for (int l = 0; l < 8; ++l) acc[l] = (acc[l] ^ (acc[l] >> 47) ^ kSecret[l]) * 0x9E3779B1u;
  }
  uint64_t h = bytes.size() * kP1;
  for (int l = 0; l < 8; ++l) h = Mix(h, acc[l]);
  for (; n >= 8; p += 8, n -= 8) h = Mix(h, Word(p));
  for (; n > 0; ++p, --n) h = Mix(h, static_cast<unsigned char>(*p));
  h ^= h >> 33;
  h *= kP2;
  h ^= h >> 29;
  h *= kP3;
  return h ^ (h >> 32);
}

}  // namespace vesk
