// The byte classes of the graphematic analysis. Every one of the 256 bytes of
// code page 1251 has one class and the byte it reads as in the buffer after
// the analysis (itself, or its rewrite). The split and the scan after a
// sentence mark switch on these classes, never on raw characters.
#pragma once

#include <array>
#include <cstdint>

namespace vesk {

enum ByteClass : uint8_t {
  kClassNone = 0,      // no class yet (the state of a pending token only)
  kClassSpace = 1,     // space; also every byte without a class of its own
                       // (tabs, line ends, NUL, other symbols, 0x80..0xBF but
                       // ё and Ё), which the buffer then holds as 0x20
  kClassLowerCyr = 2,  // а..я (0xE0..0xFF), and ё (0xB8), read as е (0xE5)
  kClassUpperCyr = 3,  // А..Я (0xC0..0xDF), and Ё (0xA8), read as Е (0xC5)
  kClassLowerLat = 4,  // a..z
  kClassUpperLat = 5,  // A..Z
  kClassDigit = 6,     // 0..9
  kClassPunct = 7,     // , - : ; ( ) [ ] and the double quote
  kClassMark = 8,      // sentence marks . ? !
  kClassMixed = 13,    // a pending token of mixed letters/digits, or marked
                       // by the abbreviation rule (never a byte's class)
};

struct ByteInfo {
  uint8_t cls;      // ByteClass
  uint8_t rewrite;  // the byte as the buffer holds it after the analysis
};

namespace detail {

constexpr std::array<ByteInfo, 256> BuildByteTable() {
  std::array<ByteInfo, 256> t{};
  for (int b = 0; b < 256; ++b) t[b] = {kClassSpace, 0x20};  // no class of its own
  t[0x20] = {kClassSpace, 0x20};
  for (int b = 0xC0; b <= 0xDF; ++b) t[b] = {kClassUpperCyr, static_cast<uint8_t>(b)};
  for (int b = 0xE0; b <= 0xFF; ++b) t[b] = {kClassLowerCyr, static_cast<uint8_t>(b)};
  t[0xB8] = {kClassLowerCyr, 0xE5};  // ё reads as е
  t[0xA8] = {kClassUpperCyr, 0xC5};  // Ё reads as Е
  for (int b = 'A'; b <= 'Z'; ++b) t[b] = {kClassUpperLat, static_cast<uint8_t>(b)};
  for (int b = 'a'; b <= 'z'; ++b) t[b] = {kClassLowerLat, static_cast<uint8_t>(b)};
  for (int b = '0'; b <= '9'; ++b) t[b] = {kClassDigit, static_cast<uint8_t>(b)};
  for (unsigned char b : {',', '-', ':', ';', '(', ')', '[', ']', '"'}) t[b] = {kClassPunct, b};
  for (unsigned char b : {'.', '?', '!'}) t[b] = {kClassMark, b};
  return t;
}

}  // namespace detail

// The class and rewrite of every byte.
inline constexpr std::array<ByteInfo, 256> kByteTable = detail::BuildByteTable();

// A rewritten byte keeps its class, so classifying a byte twice (once by the
// scan after a sentence mark, once by the walk) gives the same result.
static_assert(kByteTable[0xB8].cls == kByteTable[0xE5].cls);
static_assert(kByteTable[0xA8].cls == kByteTable[0xC5].cls);
static_assert(kByteTable['\t'].rewrite == ' ' && kByteTable[0x98].rewrite == ' ');
static_assert(kByteTable[0].cls == kClassSpace);

// The class of one byte, without touching it.
inline uint8_t ClassOf(unsigned char byte) { return kByteTable[byte].cls; }

// The class of the byte at p; rewrites the byte in place where the table says.
inline uint8_t Classify(char* p) {
  const ByteInfo info = kByteTable[static_cast<unsigned char>(*p)];
  if (static_cast<unsigned char>(*p) != info.rewrite) *p = static_cast<char>(info.rewrite);
  return info.cls;
}

}  // namespace vesk
