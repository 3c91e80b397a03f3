// The number at the start of a text, read as the C library reads one: white
// space (blank, tab, line feed, vertical tab, form feed, carriage return), an
// optional sign, then the digits up to the first other character; no digits
// read as 0. Script values, builtin arguments and the numbers of the data
// files are all read by this one rule; only the bound they saturate at
// differs.
#pragma once

#include <algorithm>
#include <climits>
#include <string_view>

namespace vesk {

// The magnitude saturates at `limit` (> 0) instead of overflowing.
inline long long ReadLeadingNumber(std::string_view text, long long limit) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
  }
  return negative ? -value : value;
}

// The same clamped to the int range.
inline int ReadLeadingInt(std::string_view text) {
  const long long value = ReadLeadingNumber(text, static_cast<long long>(INT_MAX) + 1);
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace vesk
