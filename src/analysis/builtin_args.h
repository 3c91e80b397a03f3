// The argument and result conventions every builtin shares: the count check,
// numbers (with their validity test), strings, three-valued and number
// results. Arguments are value texts of the script language.
#pragma once

#include <climits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::args {

// The number of a text: optional leading white space, an optional sign, the
// digits up to the first other character; 0 without digits. Saturates at the
// int range instead of overflowing.
inline int ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                             text[i] == '\r' || text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// A number argument: valid when it reads as a value other than 0, or when
// the text is exactly "0". nullopt for an invalid one.
inline std::optional<int> Number(std::string_view text) {
  const int value = ReadNumber(text);
  if (value != 0 || text == "0") return value;
  return std::nullopt;
}

inline bool CountIn(std::span<const std::string> a, size_t low, size_t high) {
  return a.size() >= low && a.size() <= high;
}

inline bool IsString(std::string_view text) { return !text.empty() && text[0] == '\''; }
inline bool IsPattern(std::string_view text) { return !text.empty() && text[0] == '"'; }

// The text inside a string argument: without its first and last character.
inline std::string_view Inside(std::string_view text) {
  if (text.size() < 2) return {};
  return text.substr(1, text.size() - 2);
}

// Result texts.
inline std::string Three(int answer) { return "#" + std::to_string(answer); }
inline std::string Quoted(std::string_view text) {
  std::string out = "'";
  out.append(text);
  out += '\'';
  return out;
}

}  // namespace vesk::args
