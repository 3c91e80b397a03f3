// The one reading of a pattern's text into its elements: the word "морф"
// (anywhere in the text) and a blank, then elements separated by single
// blanks, the last one losing the text's last character (the closing double
// quote, or whatever stands there). Whoever reads a pattern walks it here
// and decides for each element whether reading goes on: the analysis object
// when it parses a pattern against types.par (analysis/pattern.cpp) and
// when it tells what a pattern is read as (analysis/pattern_check.cpp), the
// interpreter when it has no analysis object (engine/values.cpp).
//
//   WalkPattern("\"морф падеж=родительный\"", [](const PatternElement& e) {
//     e.Name();     // "падеж"; e.Value() "родительный", e.last true
//     return true;  // false: reading stops at this element
//   });
//
// Texts are code page 1251, as scripts hold them.
#pragma once

#include <cstddef>
#include <string_view>

namespace vesk {

// "морф" in code page 1251.
inline constexpr std::string_view kPatternWord = "\xEC\xEE\xF0\xF4";

// One element as written: name=value, or anything else where the pattern is
// mistyped (empty between two blanks in a row, or without "=").
struct PatternElement {
  std::string_view text;
  size_t equals = std::string_view::npos;  // where its first "=" stands
  bool last = false;                       // no blank follows it: the pattern ends with it

  bool HasEquals() const { return equals != std::string_view::npos; }
  std::string_view Name() const { return text.substr(0, equals); }
  std::string_view Value() const { return HasEquals() ? text.substr(equals + 1) : std::string_view(); }
};

// Where the first element of `text` begins: after the first "морф" and the
// blank that must follow it; npos when there is no such blank (the text is
// the empty pattern).
constexpr size_t PatternElementsStart(std::string_view text) {
  const size_t at = text.find(kPatternWord);
  if (at == std::string_view::npos) return std::string_view::npos;
  const size_t blank = at + kPatternWord.size();
  return blank < text.size() && text[blank] == ' ' ? blank + 1 : std::string_view::npos;
}

// Hands `visit` each element of `text` in order while it returns true and
// elements remain. Returns false when the text has no "морф " (no element
// is visited). Two blanks in a row give an empty element, and so does a
// blank just before the text's last character.
template <typename Visit>
bool WalkPattern(std::string_view text, Visit&& visit) {
  size_t pos = PatternElementsStart(text);
  if (pos == std::string_view::npos) return false;
  for (;;) {
    const size_t blank = text.find(' ', pos);
    const bool last = blank == std::string_view::npos;
    const size_t end = last ? (text.size() > pos ? text.size() - 1 : pos) : blank;
    const std::string_view element = text.substr(pos, end - pos);
    if (!visit(PatternElement{element, element.find('='), last}) || last) return true;
    pos = blank + 1;
  }
}

}  // namespace vesk
