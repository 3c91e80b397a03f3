// Texts of a test in UTF-16 or UTF-32, as a file written in them holds them.
#pragma once

#include <string>
#include <string_view>

#include "base/utf8.h"

namespace vesk::testing {

// The UTF-8 text in units of `unit` bytes (2: UTF-16, surrogate pairs past
// U+FFFF; 4: UTF-32), little or big endian, after a byte-order mark unless
// told not to.
inline std::string InWideForm(std::string_view utf8, int unit, bool little, bool mark = true) {
  std::string out;
  auto put = [&](char32_t value) {
    for (int k = 0; k < unit; ++k) out += static_cast<char>(value >> (8 * (little ? k : unit - 1 - k)));
  };
  if (mark) put(0xFEFF);
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const size_t len = DecodeUtf8(utf8, i, cp);
    i += len == 0 ? 1 : len;
    if (unit == 2 && cp >= 0x10000) {
      put(0xD800 + ((cp - 0x10000) >> 10));
      put(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}

}  // namespace vesk::testing
