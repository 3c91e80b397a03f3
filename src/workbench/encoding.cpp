#include "workbench/encoding.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <cstdint>
#include <unordered_map>

#include "base/memory_budget.h"
#include "base/utf8.h"
#include "workbench/wide_text.h"

namespace vesk::workbench {

namespace {

constexpr unsigned char kUnmappable = 0x98;

// The code page 1251 table, taken from the system's converter once.
struct Cp1251Table {
  std::array<char32_t, 256> to_unicode{};
  std::unordered_map<char32_t, unsigned char> from_unicode;
  // The Cyrillic block U+0400..U+04FF, most of a Russian text, by index:
  // the byte, or kUnmappable for a character the code page lacks.
  std::array<unsigned char, 256> cyrillic{};
  // Each byte's UTF-8 bytes (at most 3, for code page 1251) and their count.
  std::array<std::array<char, 4>, 256> utf8{};
  std::array<unsigned char, 256> utf8_size{};

  Cp1251Table() {
    iconv_t cd = iconv_open("UTF-32LE", "CP1251");
    for (int b = 0; b < 256; ++b) {
      char in = static_cast<char>(b);
      char out[8] = {};
      char* inp = &in;
      char* outp = out;
      size_t inleft = 1, outleft = sizeof out;
      char32_t cp = static_cast<char32_t>(b);  // undefined bytes keep their number
      if (cd != reinterpret_cast<iconv_t>(-1) &&
          iconv(cd, &inp, &inleft, &outp, &outleft) != static_cast<size_t>(-1) &&
          outleft == sizeof out - 4) {
        const auto* u = reinterpret_cast<const unsigned char*>(out);
        cp = u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<char32_t>(u[3]) << 24);
      }
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv(cd, nullptr, nullptr, nullptr, nullptr);
      to_unicode[b] = cp;
      from_unicode.emplace(cp, static_cast<unsigned char>(b));
      std::string bytes;
      AppendUtf8(bytes, cp);
      std::copy(bytes.begin(), bytes.end(), utf8[b].begin());
      utf8_size[b] = static_cast<unsigned char>(bytes.size());
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    cyrillic.fill(kUnmappable);
    for (const auto& [cp, b] : from_unicode)
      if (cp >= 0x400 && cp <= 0x4FF) cyrillic[cp - 0x400] = b;
  }
};

const Cp1251Table& Table() {
  static const Cp1251Table table;
  return table;
}

bool HasHighByte(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) > 0x7F) return true;
  return false;
}

}  // namespace

std::optional<Encoding> ParseEncoding(std::string_view text) {
  if (text == "auto") return Encoding::kAuto;
  if (text == "utf-8" || text == "utf8" || text == "UTF-8") return Encoding::kUtf8;
  if (text == "cp1251" || text == "windows-1251" || text == "CP1251") return Encoding::kCp1251;
  return std::nullopt;
}

bool LooksLikeUtf8(std::string_view bytes) {
  size_t multibyte = 0, invalid = 0;
  for (size_t i = 0; i < bytes.size();) {
    char32_t cp;
    const size_t len = DecodeUtf8(bytes, i, cp);
    if (len == 0) ++invalid;
    if (len > 1) ++multibyte;
    i += len == 0 ? 1 : len;
  }
  return Utf8ByCounts(multibyte, invalid);
}

bool Utf8ByCounts(size_t multibyte, size_t invalid) {
  return multibyte > 0 && invalid <= multibyte / kValidPerInvalid;
}

namespace {

// The length of the sequence a byte begins (1 for a byte that begins none).
size_t SequenceLength(unsigned char b) {
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

size_t Utf8Decoder::Decode(std::string_view text, bool last, std::string& out) {
  const Cp1251Table& table = Table();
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
      out += static_cast<char>(kUnmappable);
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
    unsigned char byte = kUnmappable;
    if (cp >= 0x400 && cp <= 0x4FF) {
      byte = table.cyrillic[cp - 0x400];
    } else if (auto it = table.from_unicode.find(cp); it != table.from_unicode.end()) {
      byte = it->second;
    }
    if (byte != kUnmappable) {
      out += static_cast<char>(byte);
    } else {
      out += static_cast<char>(kUnmappable);
      if (first_unmappable_line_ < 0) {
        first_unmappable_line_ = line_;
        first_unmappable_ = cp;
        first_unmappable_column_ = static_cast<size_t>(line_chars_);  // counted with it already
      }
    }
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

DecodedText DecodeInput(std::string_view bytes, Encoding encoding) {
  memory_budget::Grow(bytes.size());  // the text in code page 1251 is no longer
  DecodedText result;
  std::string converted;
  if ((result.wide = WideFormOf(bytes, encoding)) != WideForm::kNone) {
    memory_budget::Grow(bytes.size() * 3 / 2);  // the UTF-8 of it, at most
    converted = WideToUtf8(bytes, result.wide);
    bytes = converted;
    encoding = Encoding::kUtf8;
  } else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    bytes.remove_prefix(3);
  }
  bool utf8 = encoding == Encoding::kUtf8 ||
              (encoding == Encoding::kAuto && LooksLikeUtf8(bytes));
  if (utf8) {
    Utf8Decoder decoder;
    decoder.Feed(bytes, true, result.cp1251);
    result.first_unmappable_line = decoder.FirstUnmappableLine();
    result.first_unmappable = decoder.FirstUnmappable();
    result.first_unmappable_column = decoder.FirstUnmappableColumn();
    result.invalid = decoder.Invalid();
  } else {
    result.cp1251.assign(bytes);
    result.was_cp1251 = true;
  }
  result.has_high_byte = HasHighByte(result.cp1251);
  return result;
}

std::string InvalidBytesWarning(const std::string& what, const InvalidBytes& invalid) {
  if (invalid.count == 0) return {};
  const bool one = invalid.count == 1;
  return what + " is read as UTF-8, but " + std::to_string(invalid.count) + (one ? " byte" : " bytes") +
         " in it " + (one ? "is" : "are") + " not UTF-8 (the first at line " +
         std::to_string(invalid.first_line + 1) + ", column " + std::to_string(invalid.first_column) + "); " +
         (one ? "it reads" : "each reads") + " as the byte 0x98, a space to the analysis";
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
  const Cp1251Table& table = Table();
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    std::memcpy(p, table.utf8[b].data(), 4);  // a whole 4-byte copy: the room's extra byte
    p += table.utf8_size[b];
  }
  return p;
}

std::string NormaliseLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

bool OutputFilesInCp1251(Encoding requested, const DecodedText* corpus) {
  if (requested == Encoding::kCp1251) return true;
  return corpus != nullptr && corpus->was_cp1251 && corpus->has_high_byte;
}

std::string ForOutputFile(std::string_view cp1251, bool in_cp1251) {
  return in_cp1251 ? std::string(cp1251) : Cp1251ToUtf8(cp1251);
}

}  // namespace vesk::workbench
