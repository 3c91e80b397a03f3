// Code page 1251, the one-byte encoding of every text inside the library,
// and UTF-8, the encoding of the terminal, the editor and most files: the
// tables of the code page, the conversions both ways and the one rule that
// tells a UTF-8 text from a code page 1251 one. Which files follow the rule
// how (stray bytes allowed or not, --encoding, the warnings) is for the
// readers of those files to say.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

// The byte that stands for a character code page 1251 cannot hold and for a
// byte of a UTF-8 text that belongs to no valid sequence: the one byte the
// code page leaves undefined.
inline constexpr char kUnmappableByte = '\x98';

// The UTF-8 byte-order mark, dropped at the start of every text file read.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr bool StartsWithByteOrderMark(std::string_view bytes) { return bytes.starts_with(kUtf8ByteOrderMark); }
constexpr std::string_view WithoutByteOrderMark(std::string_view bytes) {
  return StartsWithByteOrderMark(bytes) ? bytes.substr(kUtf8ByteOrderMark.size()) : bytes;
}

namespace code_page_tables {

// The characters of bytes 0x80 to 0xBF; 0xC0 to 0xFF are А to я (U+0410 to
// U+044F) in order. 0x98 is undefined and stands for itself.
inline constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

constexpr std::array<char16_t, 256> MakeToUnicode() {
  std::array<char16_t, 256> table{};
  for (int b = 0; b < 256; ++b)
    table[b] = b < 0x80    ? static_cast<char16_t>(b)
               : b >= 0xC0 ? static_cast<char16_t>(0x0410 + (b - 0xC0))
                           : kHigh[b - 0x80];
  return table;
}

}  // namespace code_page_tables

// The character of each byte of code page 1251.
inline constexpr std::array<char16_t, 256> kCp1251ToUnicode = code_page_tables::MakeToUnicode();

namespace code_page_tables {

// The bytes of the characters first to first + N - 1 (-1 for a character
// the code page lacks): the three blocks that hold every character of bytes
// 0x80 to 0xFF.
template <size_t N>
constexpr std::array<int16_t, N> BytesOfBlock(char32_t first) {
  std::array<int16_t, N> table{};
  for (int16_t& b : table) b = -1;
  for (int b = 0x80; b < 0x100; ++b) {
    const char32_t cp = kCp1251ToUnicode[b];
    if (cp >= first && cp < first + N) table[cp - first] = static_cast<int16_t>(b);
  }
  return table;
}

inline constexpr auto kLatinBytes = BytesOfBlock<0x80>(0x80);           // U+0080..U+00FF
inline constexpr auto kCyrillicBytes = BytesOfBlock<0x100>(0x400);      // U+0400..U+04FF
inline constexpr auto kPunctuationBytes = BytesOfBlock<0x140>(0x2000);  // U+2000..U+213F

}  // namespace code_page_tables

// The byte of a character in code page 1251, or -1 when the code page
// cannot hold it.
constexpr int Cp1251ByteOf(char32_t cp) {
  using namespace code_page_tables;
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp < 0x100) return kLatinBytes[cp - 0x80];
  if (cp >= 0x400 && cp < 0x500) return kCyrillicBytes[cp - 0x400];
  if (cp >= 0x2000 && cp < 0x2140) return kPunctuationBytes[cp - 0x2000];
  return -1;
}

// How many bytes that belong to no UTF-8 sequence a text may hold and still
// be taken for UTF-8.
enum class StrayBytes {
  kNone,  // not one: valid UTF-8 only
  kFew,   // at most one for every kValidPerInvalid multi-byte characters
};
inline constexpr size_t kValidPerInvalid = 10;

// The rule that tells UTF-8 from code page 1251, from the counts of a
// text's multi-byte characters and of its bytes of no valid sequence: UTF-8
// when it holds at least one multi-byte character and no more stray bytes
// than `stray` allows; anything else is code page 1251 (pure ASCII reads the
// same either way). In a code page 1251 text almost every letter breaks
// UTF-8, so the rule never takes one for UTF-8.
constexpr bool Utf8ByCounts(size_t multibyte, size_t invalid, StrayBytes stray) {
  return multibyte > 0 && invalid <= (stray == StrayBytes::kFew ? multibyte / kValidPerInvalid : 0);
}
// The same rule over a text's bytes.
bool LooksLikeUtf8(std::string_view bytes, StrayBytes stray);
// Whether every byte of `bytes` belongs to a valid UTF-8 sequence
// (DecodeUtf8: no overlong forms, no surrogates, nothing past U+10FFFF);
// pure ASCII and the empty text are valid.
bool IsValidUtf8(std::string_view bytes);

// Bytes of a UTF-8 text that belong to no valid sequence.
struct InvalidBytes {
  size_t count = 0;
  int first_line = -1;      // from 0, counted by LF; -1 when there is none
  size_t first_column = 0;  // from 1, in characters of its line (a stray byte counts as one)
};

// What the conversion to code page 1251 writes for what the code page
// cannot hold.
struct Cp1251Substitute {
  // The byte for a character the code page cannot hold (U+0098 included,
  // whose byte is kUnmappableByte) and for a byte of no valid sequence.
  char byte = kUnmappableByte;
  // Only ASCII and the Russian letters (А to я, Ё, ё) kept: every other
  // character becomes `byte` too.
  bool russian_letters_only = false;
};

// UTF-8 to code page 1251 a piece at a time, exactly as Utf8ToCp1251 over
// the pieces joined: a sequence that the end of a piece cuts is kept for
// the next piece. Lines and columns count from the first piece.
class Utf8Decoder {
 public:
  Utf8Decoder() = default;
  explicit Utf8Decoder(Cp1251Substitute substitute) : substitute_(substitute) {}

  // Appends the code page 1251 text of `bytes` to `out`; `last` for the
  // final piece (a cut sequence then stays cut: its bytes are invalid).
  void Feed(std::string_view bytes, bool last, std::string& out);

  int FirstUnmappableLine() const { return first_unmappable_line_; }
  // The first character code page 1251 cannot hold and its column (from 1,
  // in characters); 0 when there is none.
  char32_t FirstUnmappable() const { return first_unmappable_; }
  size_t FirstUnmappableColumn() const { return first_unmappable_column_; }
  const InvalidBytes& Invalid() const { return invalid_; }
  // The characters of more than one byte decoded so far.
  size_t Multibyte() const { return multibyte_; }
  // The bytes of a sequence cut by the end of the last piece, kept for the next.
  size_t Pending() const { return carry_.size(); }
  // The line ends (LF) decoded so far, and the characters after the last.
  int Line() const { return line_; }
  unsigned long long LineChars() const { return line_chars_; }

 private:
  // Decodes text[0, end) or up to a sequence cut by the end; returns where it stopped.
  size_t Decode(std::string_view text, bool last, std::string& out);
  // Notes a character the code page cannot hold; returns the byte written for it.
  char Unmappable(char32_t cp);

  Cp1251Substitute substitute_;
  std::string carry_;                  // the bytes of a sequence cut by the end of a piece
  unsigned long long line_chars_ = 0;  // characters (and stray bytes) of the current line so far
  int line_ = 0;
  int first_unmappable_line_ = -1;
  char32_t first_unmappable_ = 0;
  size_t first_unmappable_column_ = 0;
  InvalidBytes invalid_;
  size_t multibyte_ = 0;
};

// UTF-8 to code page 1251: a character the code page cannot hold and a byte
// of no valid sequence become kUnmappableByte. The line (from 0) of the first
// such character and the stray bytes are given back when asked for.
std::string Utf8ToCp1251(std::string_view text, int* first_unmappable_line = nullptr, InvalidBytes* invalid = nullptr);
// The same with another substitute.
std::string Utf8ToCp1251(std::string_view text, Cp1251Substitute substitute);

// Code page 1251 to UTF-8. The undefined byte 0x98 becomes the control
// character U+0098, so the conversion round-trips.
std::string Cp1251ToUtf8(std::string_view text);
// The same appended to `out`.
void AppendCp1251AsUtf8(std::string& out, std::string_view text);
// The same written at `p`, which has room for 3 bytes per character and one
// more; returns the end of what was written.
char* PutCp1251AsUtf8(char* p, std::string_view text);

struct DecodedFile {
  std::string cp1251;     // the text in code page 1251
  bool was_utf8 = false;  // read as UTF-8 (converted)
};

// A file's bytes as code page 1251: a byte-order mark at the start dropped,
// UTF-8 (by LooksLikeUtf8 with `stray`) converted, anything else kept as it
// stands.
DecodedFile DecodeText(std::string_view bytes, StrayBytes stray);

// The text files the library reads itself (the user dictionary, word lists)
// are UTF-8 only when valid UTF-8 throughout; each file is detected on its own.
inline constexpr StrayBytes kLibraryFileStrayBytes = StrayBytes::kNone;
inline bool IsUtf8Text(std::string_view bytes) { return LooksLikeUtf8(bytes, kLibraryFileStrayBytes); }
inline DecodedFile DecodeTextFile(std::string_view bytes) { return DecodeText(bytes, kLibraryFileStrayBytes); }

}  // namespace vesk
