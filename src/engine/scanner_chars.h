// The classes of the 256 bytes of code page 1251 as the script scanner sees
// them. The scanner's handlers switch on the class, never on raw bytes.
#pragma once

#include <array>
#include <cstdint>

namespace vesk::scan {

enum class CharClass : std::uint8_t {
  kOther,         // everything below: upper-case Latin, LF, other signs,
                  // and every byte above 0x7F (the Cyrillic letters of code
                  // page 1251 and its signs: they may stand in quoted texts,
                  // comments, argument and index texts and label names, but
                  // never in a name)
  kLetter,        // a to z: names are lower-case Latin
  kDigit,         // 0 to 9
  kUnderscore,    // _ : in names; a leading one marks a temporary
  kBlank,         // the blank (a tab is read as one before it is classed)
  kTab,           // read as a blank
  kLineEnd,       // CR, and the zero that ends the text
  kAt,            // @ : a label definition starts
  kColon,         // : ends a label name
  kComma,         // ,
  kOpenParen,     // (
  kCloseParen,    // )
  kOpenBracket,   // [
  kCloseBracket,  // ]
  kPlus,          // +
  kMinus,         // -
  kEquals,        // =
  kBang,          // !
  kLess,          // <
  kGreater,       // >
  kHash,          // # : a bool3 literal starts
  kQuote,         // ' : a string literal starts
  kDoubleQuote,   // " : a ling literal starts
  kSlash,         // / : two of them start a comment
};

constexpr std::array<CharClass, 256> MakeCharClasses() {
  std::array<CharClass, 256> table{};  // kOther
  for (int c = 'a'; c <= 'z'; ++c) table[c] = CharClass::kLetter;
  for (int c = '0'; c <= '9'; ++c) table[c] = CharClass::kDigit;
  table['_'] = CharClass::kUnderscore;
  table[' '] = CharClass::kBlank;
  table['\t'] = CharClass::kTab;
  table['\r'] = CharClass::kLineEnd;
  table[0] = CharClass::kLineEnd;
  table['@'] = CharClass::kAt;
  table[':'] = CharClass::kColon;
  table[','] = CharClass::kComma;
  table['('] = CharClass::kOpenParen;
  table[')'] = CharClass::kCloseParen;
  table['['] = CharClass::kOpenBracket;
  table[']'] = CharClass::kCloseBracket;
  table['+'] = CharClass::kPlus;
  table['-'] = CharClass::kMinus;
  table['='] = CharClass::kEquals;
  table['!'] = CharClass::kBang;
  table['<'] = CharClass::kLess;
  table['>'] = CharClass::kGreater;
  table['#'] = CharClass::kHash;
  table['\''] = CharClass::kQuote;
  table['"'] = CharClass::kDoubleQuote;
  table['/'] = CharClass::kSlash;
  return table;
}

inline constexpr std::array<CharClass, 256> kCharClasses = MakeCharClasses();

inline CharClass ClassOf(char c) { return kCharClasses[static_cast<unsigned char>(c)]; }

// A letter, digit or "_": a character that continues a name.
inline bool IsNameChar(CharClass cls) {
  return cls == CharClass::kLetter || cls == CharClass::kDigit || cls == CharClass::kUnderscore;
}

}  // namespace vesk::scan
