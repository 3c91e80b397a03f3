/*
 * Makes control characters visible in one pass over the bytes, copying the rest unchanged: a line
 * feed between `a` and `b` gives `a\nb` in plain characters.
 */
#include "workbench/shown_name.h"

#include <cstdio>

namespace vesk::workbench {

namespace {

// The parameter is unsigned because bytes from 0x80 up would be negative as signed char and count
// as controls.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// A UTF-8 C1 control: 0xC2 followed by 0x80 to 0x9F.
bool IsC1At(std::string_view text, size_t i) {
  // A 0xC2 that is the last byte has no partner and is copied.
  return static_cast<unsigned char>(text[i]) == 0xC2 && i + 1 < text.size() &&
         static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

void AppendEscape(std::string& out, unsigned char c) {
  switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02X", c);
  out += escape;
}

}  // namespace

std::string ShownName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsControl(c)) {
      AppendEscape(out, c);
    } else if (IsC1At(text, i)) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned char>(text[i + 1]));
      out += escape;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace vesk::workbench
