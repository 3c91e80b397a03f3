// UTF-8 and code page 1251 for the text files the library reads itself (the
// user dictionary, word lists): each file is detected on its own, as scripts
// and corpora are at the front ends. Valid UTF-8 holding a byte above 0x7F
// is UTF-8; anything else is code page 1251 (pure ASCII reads the same
// either way). A UTF-8 byte-order mark at the start is dropped.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// The byte that stands for a character code page 1251 cannot hold (a byte
// the code page leaves undefined).
inline constexpr char kUnmappableByte = '\x98';

// Valid UTF-8 holding at least one byte above 0x7F.
bool IsUtf8Text(std::string_view bytes);

struct DecodedFile {
  std::string cp1251;        // the text in code page 1251
  bool was_utf8 = false;     // read as UTF-8 (converted)
};

// A file's bytes as code page 1251: a byte-order mark dropped, UTF-8
// converted (a character the code page cannot hold becomes kUnmappableByte),
// anything else kept as it stands.
DecodedFile DecodeTextFile(std::string_view bytes);

// UTF-8 to code page 1251; unmappable characters become kUnmappableByte and
// a stray byte that is no UTF-8 is kept as it stands. unmappable, when
// given, is set to whether any character was replaced.
std::string Utf8ToCodePage1251(std::string_view utf8, bool* unmappable = nullptr);

// Code page 1251 to UTF-8; the undefined byte 0x98 becomes U+0098.
std::string CodePage1251ToUtf8(std::string_view cp1251);
// The same appended to `out` (whose storage is reused).
void AppendCodePage1251AsUtf8(std::string& out, std::string_view cp1251);

}  // namespace vesk
