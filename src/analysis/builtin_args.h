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

#include "base/numbers.h"

namespace vesk::args {

// The number of an argument (base/numbers.h), within the int range.
inline int ReadNumber(std::string_view text) { return ReadLeadingInt(text); }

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
// The same into `out`, whose storage is reused (for answers 0 to 2).
inline void SetThree(std::string& out, int answer) {
  // (Two appends within the room every string has, without a call of the
  // general replace and copy.)
  out.clear();
  out.push_back('#');
  out.push_back(static_cast<char>('0' + answer));
}
inline std::string Quoted(std::string_view text) {
  std::string out = "'";
  out.append(text);
  out += '\'';
  return out;
}

}  // namespace vesk::args
