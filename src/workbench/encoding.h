// The encodings at the edges of the workbench: inputs read as UTF-8 or code
// page 1251, UTF-8 for the terminal and the editor, and the encoding of the
// output files. Inside the library every text is code page 1251.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vesk::workbench {

enum class Encoding { kAuto, kUtf8, kCp1251 };

// UTF-16 and UTF-32 inputs, known by their byte-order mark (wide_text.h).
enum class WideForm { kNone, kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be };

// Parses the value of --encoding ("auto", "utf-8", "cp1251"); nullopt when
// the text names none of them.
std::optional<Encoding> ParseEncoding(std::string_view text);

// What `auto` decides for one file. A file is UTF-8 when it holds at least
// one valid multi-byte UTF-8 character and at most one byte that belongs to
// no valid UTF-8 sequence for every kValidPerInvalid of them (so a UTF-8
// file with a few stray bytes stays UTF-8); anything else is code page 1251.
// In a code page 1251 text almost every letter breaks UTF-8, so the rule
// never takes one for UTF-8.
inline constexpr size_t kValidPerInvalid = 10;
bool LooksLikeUtf8(std::string_view bytes);
// The same rule from the counts of a file's multi-byte characters and of
// its bytes that belong to no valid sequence.
bool Utf8ByCounts(size_t multibyte, size_t invalid);

// Bytes of a UTF-8 text that belong to no valid sequence.
struct InvalidBytes {
  size_t count = 0;
  int first_line = -1;      // from 0, counted by LF; -1 when there is none
  size_t first_column = 0;  // from 1, in characters of its line (a stray byte counts as one)
};

struct DecodedText {
  std::string cp1251;      // the text in code page 1251
  bool was_cp1251 = false; // read as code page 1251 (not converted)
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

// Code page 1251 to UTF-8 (for standard output, standard error and UTF-8
// output files). Bytes that code page 1251 leaves undefined (0x98) become the
// control character of the same number, so the conversion round-trips.
std::string Cp1251ToUtf8(std::string_view text);
// The same appended to `out`.
void AppendCp1251AsUtf8(std::string& out, std::string_view text);
// The same written at `p`, which has room for 3 bytes per character and one
// more; returns the end of what was written.
char* PutCp1251AsUtf8(char* p, std::string_view text);

// UTF-8 to code page 1251 with the same substitutions as DecodeInput.
std::string Utf8ToCp1251(std::string_view text, int* first_unmappable_line = nullptr,
                         InvalidBytes* invalid = nullptr);

// UTF-8 to code page 1251 a piece at a time, exactly as Utf8ToCp1251 over
// the pieces joined: a sequence that the end of a piece cuts is kept for
// the next piece. Lines and columns count from the first piece.
class Utf8Decoder {
 public:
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

  std::string carry_;          // the bytes of a sequence cut by the end of a piece
  unsigned long long line_chars_ = 0;  // characters (and stray bytes) of the current line so far
  int line_ = 0;
  int first_unmappable_line_ = -1;
  char32_t first_unmappable_ = 0;
  size_t first_unmappable_column_ = 0;
  InvalidBytes invalid_;
  size_t multibyte_ = 0;
};

// Every line end made CR LF: a lone LF or a lone CR becomes CR LF.
std::string NormaliseLineEnds(std::string_view text);

// The encoding of the files a command writes (log.txt, print.txt, out):
// code page 1251 when --encoding cp1251 was given, or when the corpus was
// read as code page 1251 and holds a byte above 0x7F; UTF-8 otherwise.
bool OutputFilesInCp1251(Encoding requested, const DecodedText* corpus);

// Text for an output file in the chosen encoding.
std::string ForOutputFile(std::string_view cp1251, bool in_cp1251);

}  // namespace vesk::workbench
