/*
 * Writes texts as quoted JSON strings, converting code page 1251 to UTF-8 first so that both kinds
 * share one set of escapes.
 */
#include "workbench/json_line.h"

#include "workbench/encoding.h"

namespace vesk::workbench {

std::string JsonText(std::string_view cp1251) { return JsonUtf8Text(Cp1251ToUtf8(cp1251)); }

std::string JsonUtf8Text(std::string_view utf8) {
  std::string text = "\"";
  for (char c : utf8) {
    // Where char is signed, bytes of Cyrillic letters are negative and would pass as control
    // characters below.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else if (c == '\t') {
      text += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      static const char kHex[] = "0123456789abcdef";
      text += "\\u00";
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    } else {
      text += c;
    }
  }
  return text + '"';
}

}  // namespace vesk::workbench
