// Inputs in UTF-16 or UTF-32 (either byte order), known by the byte-order
// mark they begin with. Such a file is converted to UTF-8 before anything
// else reads it (and then read as UTF-8), and the front ends say so once.
//
// With --encoding auto the mark is taken only when what follows it reads as
// text in that form: a start of at most kWideSample bytes after the mark
// holds no broken unit (a lone surrogate, a number past U+10FFFF) and is
// more than half ASCII, Latin-1, Cyrillic or general punctuation. A code
// page 1251 text that begins with "яю" (FF FE) or "юя" (FE FF) therefore
// stays code page 1251. With --encoding utf-8 the mark decides (FE and FF
// are never UTF-8); with --encoding cp1251 the bytes are code page 1251.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "workbench/encoding.h"

namespace vesk::workbench {

// Bytes after the mark that --encoding auto looks at.
inline constexpr size_t kWideSample = 4096;
// The longest byte-order mark (the start a caller reads: mark and sample).
inline constexpr size_t kWideMarkMax = 4;

// The form the start of a file is in (see above); kNone for anything else.
WideForm WideFormOf(std::string_view start, Encoding encoding);

// The length of the form's byte-order mark (0 for kNone).
size_t WideMarkSize(WideForm form);

// The form's name, as "UTF-16 LE".
const char* WideFormName(WideForm form);

// UTF-16 or UTF-32 to UTF-8 a piece at a time: a unit (or a surrogate pair)
// that the end of a piece cuts is kept for the next. A broken unit becomes
// U+FFFD (which code page 1251 cannot hold, so it is told as such a
// character is). The byte-order mark is not dropped here.
class WideDecoder {
 public:
  explicit WideDecoder(WideForm form) : form_(form) {}
  // Appends the UTF-8 of `bytes` to `out`; `last` for the final piece.
  void Feed(std::string_view bytes, bool last, std::string& out);

 private:
  WideForm form_;
  std::string carry_;
};

// A whole text in the form, its byte-order mark dropped, as UTF-8.
std::string WideToUtf8(std::string_view bytes, WideForm form);

// The note for an input read converted (after "vesk: warning: "), or ""
// for kNone. `what` names the input.
std::string WideFormNote(const std::string& what, WideForm form);

}  // namespace vesk::workbench
