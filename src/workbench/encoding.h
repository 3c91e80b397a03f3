// The encodings at the edges of the workbench: inputs read as UTF-8 or code
// page 1251, UTF-8 for the terminal and the editor, and the encoding of the
// output files. Inside the library every text is code page 1251.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vesk::workbench {

enum class Encoding { kAuto, kUtf8, kCp1251 };

// Parses the value of --encoding ("auto", "utf-8", "cp1251"); nullopt when
// the text names none of them.
std::optional<Encoding> ParseEncoding(std::string_view text);

// What `auto` decides for one file: valid UTF-8 holding a byte above 0x7F is
// UTF-8, anything else code page 1251.
bool LooksLikeUtf8(std::string_view bytes);

struct DecodedText {
  std::string cp1251;      // the text in code page 1251
  bool was_cp1251 = false; // read as code page 1251 (not converted)
  bool has_high_byte = false;  // holds a byte above 0x7F
  // For UTF-8 input: the 0-based line (counted by LF) of the first
  // character that code page 1251 cannot hold, or -1 when there is none.
  int first_unmappable_line = -1;
};

// Decodes an input file's bytes to code page 1251. A UTF-8 byte-order mark at
// the start is dropped. A character that code page 1251 cannot hold becomes
// byte 0x98 (and is noted in first_unmappable_line).
DecodedText DecodeInput(std::string_view bytes, Encoding encoding);

// Code page 1251 to UTF-8 (for standard output, standard error and UTF-8
// output files). Bytes that code page 1251 leaves undefined (0x98) become the
// control character of the same number, so the conversion round-trips.
std::string Cp1251ToUtf8(std::string_view text);

// UTF-8 to code page 1251 with the same substitution as DecodeInput.
std::string Utf8ToCp1251(std::string_view text, int* first_unmappable_line = nullptr);

// Every line end made CR LF: a lone LF or a lone CR becomes CR LF.
std::string NormaliseLineEnds(std::string_view text);

// The encoding of the files a command writes (log.txt, print.txt, out):
// code page 1251 when --encoding cp1251 was given, or when the corpus was
// read as code page 1251 and holds a byte above 0x7F; UTF-8 otherwise.
bool OutputFilesInCp1251(Encoding requested, const DecodedText* corpus);

// Text for an output file in the chosen encoding.
std::string ForOutputFile(std::string_view cp1251, bool in_cp1251);

}  // namespace vesk::workbench
