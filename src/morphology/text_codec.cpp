/*
 * Converts text between UTF-8 and code page 1251, and tells which of the two a file is in.
 * DecodeTextFile drops a byte-order mark, asks IsUtf8Text about the rest, and either converts it
 * with Utf8ToCodePage1251 or keeps the bytes. Both directions share kHigh for bytes 0x80 to 0xBF
 * and use arithmetic for ASCII and the letters А to я, so the two mappings stay inverse to each
 * other.
 */
#include "morphology/text_codec.h"

#include <array>
#include <cstdint>

#include "base/utf8.h"

namespace vesk {

namespace {

// The characters of bytes 0x80 to 0xBF; 0xC0 to 0xFF are А to я (U+0410 to
// U+044F) in order. 0x98 is undefined and stands for itself.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char32_t ToUnicode(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xC0) return 0x0410 + (b - 0xC0);
  return kHigh[b - 0x80];
}

// The byte of a character, or -1 when the code page cannot hold it.
int FromUnicode(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(0xC0 + (cp - 0x0410));
  // U+0098 is found here as byte 0x98, so it counts as mapped although its byte equals
  // kUnmappableByte.
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// А to я (U+0410 to U+044F) in UTF-8, the common case.
bool IsCyrillicLetter(unsigned char b0, unsigned char b1) {
  return (b0 == 0xD0 && b1 >= 0x90 && b1 <= 0xBF) || (b0 == 0xD1 && b1 >= 0x80 && b1 <= 0x8F);
}

}  // namespace

bool IsUtf8Text(std::string_view bytes) {
  bool high = false;
  for (size_t i = 0; i < bytes.size();) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    high = true;
    if (i + 1 < bytes.size() && IsCyrillicLetter(b0, static_cast<unsigned char>(bytes[i + 1]))) {
      i += 2;
      continue;
    }
    char32_t cp;
    const size_t len = DecodeUtf8(bytes, i, cp);
    if (len == 0) return false;
    i += len;
  }
  // Pure ASCII gives false, so DecodeTextFile copies it without a conversion.
  return high;
}

DecodedFile DecodeTextFile(std::string_view bytes) {
  // The mark goes before detection: its own bytes are above 0x7F and would make a pure ASCII file
  // count as UTF-8.
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  DecodedFile file;
  file.was_utf8 = IsUtf8Text(bytes);
  file.cp1251 = file.was_utf8 ? Utf8ToCodePage1251(bytes) : std::string(bytes);
  return file;
}

std::string Utf8ToCodePage1251(std::string_view utf8, bool* unmappable) {
  std::string out;
  out.reserve(utf8.size());
  bool replaced = false;
  for (size_t i = 0; i < utf8.size();) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    if (b0 < 0x80) {
      out += utf8[i++];
      continue;
    }
    // A lead byte at the very end gets 0 as its partner, which IsCyrillicLetter refuses, so it
    // falls through to DecodeUtf8.
    const auto b1 = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if (IsCyrillicLetter(b0, b1)) {  // without the general decoder
      // The low bit of b0 and six bits of b1 give the offset from U+0400. For я, D1 8F gives 0x4F,
      // and 0xC0 + 0x4F - 0x10 is 0xFF.
      out += static_cast<char>(0xC0 + ((b0 & 1) << 6 | (b1 & 0x3F)) - 0x10);
      i += 2;
      continue;
    }
    char32_t cp;
    const size_t len = DecodeUtf8(utf8, i, cp);
    // Stepping a single byte lets decoding resume at the next one; a stray byte does not count as
    // replaced.
    if (len == 0) {
      out += utf8[i++];
      continue;
    }
    i += len;
    const int byte = FromUnicode(cp);
    replaced = replaced || byte < 0;
    out += byte < 0 ? kUnmappableByte : static_cast<char>(byte);
  }
  if (unmappable) *unmappable = replaced;
  return out;
}

std::string CodePage1251ToUtf8(std::string_view cp1251) {
  std::string out;
  // Two bytes per character fit the Cyrillic letters; signs such as U+2013 take three, so the
  // string may still grow.
  out.reserve(cp1251.size() * 2);
  AppendCodePage1251AsUtf8(out, cp1251);
  return out;
}

void AppendCodePage1251AsUtf8(std::string& out, std::string_view cp1251) {
  for (char c : cp1251) AppendUtf8(out, ToUnicode(static_cast<unsigned char>(c)));
}

}  // namespace vesk
