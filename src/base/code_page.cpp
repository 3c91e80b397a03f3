#include "base/code_page.h"

#include <cstring>

#include "base/utf8.h"

namespace vesk {

namespace {

// Every byte of the code page comes back from its character.
constexpr bool RoundTrips() {
  for (int b = 0; b < 256; ++b)
    if (Cp1251ByteOf(kCp1251ToUnicode[b]) != b) return false;
  return true;
}
static_assert(RoundTrips(), "the code page 1251 tables disagree");

// Each byte's UTF-8 bytes (at most 3 for code page 1251; the fourth is room
// for a whole 4-byte copy), and their count apart, so that each byte's
// bytes are one aligned word.
struct Utf8OfBytes {
  alignas(4) std::array<std::array<char, 4>, 256> bytes{};
  std::array<unsigned char, 256> size{};
};

constexpr Utf8OfBytes MakeUtf8OfBytes() {
  Utf8OfBytes table{};
  for (int b = 0; b < 256; ++b) {
    const char32_t cp = kCp1251ToUnicode[b];
    std::array<char, 4>& u = table.bytes[b];
    if (cp < 0x80) {
      u[0] = static_cast<char>(cp);
      table.size[b] = 1;
    } else if (cp < 0x800) {
      u[0] = static_cast<char>(0xC0 | (cp >> 6));
      u[1] = static_cast<char>(0x80 | (cp & 0x3F));
      table.size[b] = 2;
    } else {
      u[0] = static_cast<char>(0xE0 | (cp >> 12));
      u[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      u[2] = static_cast<char>(0x80 | (cp & 0x3F));
      table.size[b] = 3;
    }
  }
  return table;
}

constexpr Utf8OfBytes kUtf8OfBytes = MakeUtf8OfBytes();

// The length of the sequence a byte begins (1 for a byte that begins none).
size_t SequenceLength(unsigned char b) {
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 1;
}

// ASCII and the Russian letters: А to я, Ё and ё.
bool IsAsciiOrRussianLetter(int byte) { return byte < 0x80 || byte >= 0xC0 || byte == 0xA8 || byte == 0xB8; }

}  // namespace

bool LooksLikeUtf8(std::string_view bytes, StrayBytes stray) {
  size_t multibyte = 0, invalid = 0;
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp;
    const size_t len = DecodeUtf8(bytes, i, cp);
    if (len == 0) {
      if (stray == StrayBytes::kNone) return false;
      ++invalid;
    }
    if (len > 1) ++multibyte;
    i += len == 0 ? 1 : len;
  }
  return Utf8ByCounts(multibyte, invalid, stray);
}

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp;
    const size_t len = DecodeUtf8(bytes, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

char Utf8Decoder::Unmappable(char32_t cp) {
  if (first_unmappable_line_ < 0) {
    first_unmappable_line_ = line_;
    first_unmappable_ = cp;
    first_unmappable_column_ = static_cast<size_t>(line_chars_);  // counted with it already
  }
  return substitute_.byte;
}

size_t Utf8Decoder::Decode(std::string_view text, bool last, std::string& out) {
  size_t i = 0;
  while (i < text.size()) {
    if (!last && i + SequenceLength(static_cast<unsigned char>(text[i])) > text.size()) break;
    char32_t cp;
    const size_t len = DecodeUtf8(text, i, cp);
    if (len == 0) {  // a byte of no valid sequence
      if (invalid_.count++ == 0) {
        invalid_.first_line = line_;
        invalid_.first_column = static_cast<size_t>(line_chars_ + 1);
      }
      out += substitute_.byte;
      ++line_chars_;
      ++i;
      continue;
    }
    i += len;
    ++line_chars_;
    if (cp == '\n') {
      ++line_;
      line_chars_ = 0;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    ++multibyte_;
    if (cp - 0x410 < 0x40) {  // А to я, most of a Russian text: bytes 0xC0 to 0xFF in order
      out += static_cast<char>(cp - 0x410 + 0xC0);
      continue;
    }
    int byte = Cp1251ByteOf(cp);
    if (substitute_.russian_letters_only && byte >= 0 && !IsAsciiOrRussianLetter(byte)) byte = -1;
    // U+0098 has the byte that stands for what the code page cannot hold, so
    // it counts as such a character.
    if (byte >= 0 && byte != static_cast<unsigned char>(kUnmappableByte)) [[likely]]
      out += static_cast<char>(byte);
    else out += Unmappable(cp);
  }
  return i;
}

void Utf8Decoder::Feed(std::string_view bytes, bool last, std::string& out) {
  out.reserve(out.size() + bytes.size());
  std::string joined;  // the cut sequence of the piece before, then this piece
  if (!carry_.empty()) {
    joined = std::move(carry_);
    joined.append(bytes);
    bytes = joined;
  }
  const size_t used = Decode(bytes, last, out);
  carry_.assign(bytes.substr(used));
}

std::string Utf8ToCp1251(std::string_view text, int* first_unmappable_line, InvalidBytes* invalid) {
  Utf8Decoder decoder;
  std::string out;
  decoder.Feed(text, true, out);
  if (first_unmappable_line) *first_unmappable_line = decoder.FirstUnmappableLine();
  if (invalid) *invalid = decoder.Invalid();
  return out;
}

std::string Utf8ToCp1251(std::string_view text, Cp1251Substitute substitute) {
  Utf8Decoder decoder(substitute);
  std::string out;
  decoder.Feed(text, true, out);
  return out;
}

std::string Cp1251ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  AppendCp1251AsUtf8(out, text);
  return out;
}

void AppendCp1251AsUtf8(std::string& out, std::string_view text) {
  const size_t start = out.size();
  out.resize(start + text.size() * 3 + 1);
  out.resize(static_cast<size_t>(PutCp1251AsUtf8(out.data() + start, text) - out.data()));
}

char* PutCp1251AsUtf8(char* p, std::string_view text) {
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    std::memcpy(p, kUtf8OfBytes.bytes[b].data(), 4);  // a whole 4-byte copy: the room's extra byte
    p += kUtf8OfBytes.size[b];
  }
  return p;
}

DecodedFile DecodeText(std::string_view bytes, StrayBytes stray) {
  bytes = WithoutByteOrderMark(bytes);
  DecodedFile file;
  file.was_utf8 = LooksLikeUtf8(bytes, stray);
  file.cp1251 = file.was_utf8 ? Utf8ToCp1251(bytes) : std::string(bytes);
  return file;
}

}  // namespace vesk
