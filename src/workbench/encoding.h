// The encodings at the edges of the workbench: inputs read as UTF-8 or code
// page 1251, UTF-8 for the terminal and the editor, and the encoding of the
// output files. Inside the library every text is code page 1251.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/code_page.h"

namespace vesk::workbench {

enum class Encoding { kAuto, kUtf8, kCp1251 };

// UTF-16 and UTF-32 inputs, known by their byte-order mark (wide_text.h).
enum class WideForm { kNone, kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be };

// Parses the value of --encoding ("auto", "utf-8", "cp1251"); nullopt when
// the text names none of them.
std::optional<Encoding> ParseEncoding(std::string_view text);

// What `auto` decides for a script or a corpus (base/code_page.h): a UTF-8
// file may hold a few stray bytes, at most one byte that belongs to no valid
// UTF-8 sequence for every kValidPerInvalid multi-byte characters, so a
// UTF-8 file with a few stray bytes stays UTF-8. (The library's own text
// files allow none: kLibraryFileStrayBytes.)
inline constexpr StrayBytes kInputStrayBytes = StrayBytes::kFew;
inline bool LooksLikeUtf8(std::string_view bytes) { return vesk::LooksLikeUtf8(bytes, kInputStrayBytes); }
// The same rule from the counts of a file's multi-byte characters and of
// its bytes that belong to no valid sequence.
inline bool Utf8ByCounts(size_t multibyte, size_t invalid) {
  return vesk::Utf8ByCounts(multibyte, invalid, kInputStrayBytes);
}

// The conversions themselves, under the names the workbench's callers use.
using vesk::AppendCp1251AsUtf8;
using vesk::Cp1251ToUtf8;
using vesk::InvalidBytes;
using vesk::kValidPerInvalid;
using vesk::PutCp1251AsUtf8;
using vesk::Utf8Decoder;
using vesk::Utf8ToCp1251;

struct DecodedText {
  std::string cp1251;          // the text in code page 1251
  bool was_cp1251 = false;     // read as code page 1251 (not converted)
  bool has_high_byte = false;  // holds a byte above 0x7F
  // For UTF-8 input: the 0-based line (counted by LF) of the first
  // character that code page 1251 cannot hold, or -1 when there is none.
  int first_unmappable_line = -1;
  // That character and its column (from 1, in characters of its line).
  char32_t first_unmappable = 0;
  size_t first_unmappable_column = 0;
  // For UTF-8 input: the bytes that were no UTF-8, each read as 0x98.
  InvalidBytes invalid;
  // A UTF-16 or UTF-32 input, read converted to UTF-8 (kNone otherwise).
  WideForm wide = WideForm::kNone;
};

// Decodes an input file's bytes to code page 1251. A UTF-16 or UTF-32 input
// (wide_text.h) is first converted to UTF-8. A UTF-8 byte-order mark at
// the start is dropped. A character that code page 1251 cannot hold becomes
// byte 0x98 (and is noted in first_unmappable_line); so does a byte of a
// UTF-8 input that belongs to no valid sequence (noted in `invalid`).
DecodedText DecodeInput(std::string_view bytes, Encoding encoding);

// The warning for a UTF-8 input with invalid bytes (UTF-8 text, after
// "vesk: warning: "), or "" when it has none. `what` names the input.
std::string InvalidBytesWarning(const std::string& what, const InvalidBytes& invalid);

// Every line end made CR LF: a lone LF or a lone CR becomes CR LF.
std::string NormaliseLineEnds(std::string_view text);

// The encoding of the files a command writes (log.txt, print.txt, out):
// code page 1251 when --encoding cp1251 was given, or when the corpus was
// read as code page 1251 and holds a byte above 0x7F; UTF-8 otherwise.
bool OutputFilesInCp1251(Encoding requested, const DecodedText* corpus);

// Text for an output file in the chosen encoding.
std::string ForOutputFile(std::string_view cp1251, bool in_cp1251);

}  // namespace vesk::workbench
