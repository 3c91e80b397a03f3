/*
 * Turns input bytes into code page 1251 and chooses the encoding of what is written out.
 * DecodeInput brings a wide input to UTF-8 first, so that two paths remain: decoding UTF-8, or
 * taking the bytes as they are. OutputFilesInCp1251 decides on the was_cp1251 and has_high_byte
 * set there, and its answer is the flag ForOutputFile takes.
 */
#include "workbench/encoding.h"

#include "base/memory_budget.h"
#include "workbench/wide_text.h"

namespace vesk::workbench {

namespace {

bool HasHighByte(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) > 0x7F) return true;
  return false;
}

}  // namespace

// Only these spellings match, case included: "UTF-8" is known, "UTF8" and "Utf-8" are not.
std::optional<Encoding> ParseEncoding(std::string_view text) {
  if (text == "auto") return Encoding::kAuto;
  if (text == "utf-8" || text == "utf8" || text == "UTF-8") return Encoding::kUtf8;
  if (text == "cp1251" || text == "windows-1251" || text == "CP1251") return Encoding::kCp1251;
  return std::nullopt;
}

DecodedText DecodeInput(std::string_view bytes, Encoding encoding) {
  memory_budget::Grow(bytes.size());  // the text in code page 1251 is no longer
  DecodedText result;
  std::string converted;
  if ((result.wide = WideFormOf(bytes, encoding)) != WideForm::kNone) {
    // A UTF-16 unit of 2 bytes gives at most 3 bytes of UTF-8, hence 3/2; UTF-32 takes 4 bytes for
    // at most 4.
    memory_budget::Grow(bytes.size() * 3 / 2);  // the UTF-8 of it, at most
    converted = WideToUtf8(bytes, result.wide);
    // From here `bytes` views `converted`, which is declared outside the branch so that it lives
    // until decoding is done.
    bytes = converted;
    encoding = Encoding::kUtf8;
  } else {
    bytes = WithoutByteOrderMark(bytes);
  }
  bool utf8 = encoding == Encoding::kUtf8 || (encoding == Encoding::kAuto && LooksLikeUtf8(bytes));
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
  // first_line counts from 0 and first_column from 1, so only the line is raised by one.
  return what + " is read as UTF-8, but " + std::to_string(invalid.count) + (one ? " byte" : " bytes") + " in it " +
         (one ? "is" : "are") + " not UTF-8 (the first at line " + std::to_string(invalid.first_line + 1) +
         ", column " + std::to_string(invalid.first_column) + "); " + (one ? "it reads" : "each reads") +
         " as the byte 0x98, a space to the analysis";
}

std::string NormaliseLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      // The LF of a CR LF pair is skipped, or it would give a second line end. CR CR LF gives two:
      // the first CR stands alone, the second takes the LF.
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
